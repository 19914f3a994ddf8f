#pragma once
// A test hook of the one file-replacement service (kovreplace.h) and of the
// counted allocator (base/kovmem.h): while it is armed, it counts their
// operations of each kind and makes the n-th of one kind fail, as a full disk,
// a broken disk or a full memory would. The tests count an operation's steps
// first and then run it once for every n up to that count (docs/testing.md,
// "Injected faults").
//
// The kinds and how the service fails in each:
//   open    making the temporary file beside the target: fails as when the
//           process has too many files open (EMFILE);
//   write   one piece of bytes that the stream hands to the temporary file
//           (under the hook in pieces of at most KOV_FAULT_PIECE bytes): half
//           of the piece reaches the file, then the disk is full (ENOSPC);
//   flush   forcing the complete file to the disk (fsync): input/output error
//           (EIO);
//   rename  the complete file taking the target's place (rename, or for a
//           new file the link that takes the name): EIO;
//   alloc   a request of the counted allocator: no memory, the fatal stop;
//   dirsync forcing the folder's entry of a replaced file to the
//           disk after the rename (fsync of the folder): EIO;
//   unlink  removing a temporary file the service made (after a failure, or
//           the second name of a new file), or a file removed by its name
//           (Kov_Remove_File) once it stands under its private name: refused
//           (EBUSY), so that the file stays beside the target, or goes back
//           under its name;
//   read    one piece of bytes that a stream opened for reading through
//           Kov_Fopen takes from its file (under the hook in pieces of at
//           most KOV_FAULT_PIECE bytes): input/output error (EIO), as a bad
//           sector or a share that drops breaks a read off. A read runs no
//           step of Kov_Fault_On_Step.
//   list    opening a folder to list it, or one read of its entries
//           (opendir, readdir): input/output error (EIO), as a share that
//           drops breaks a listing off;
//   pread   one positioned read of an open file (pread): EIO;
//   lock    taking or waiting for the lock of a folder (flock): EIO;
//   diropen opening a folder to force its entries to the disk: the process
//           has too many files open (EMFILE);
//   link    giving a file a second name (link): EIO.
// The kinds read, list, pread, lock, diropen and link run no step of
// Kov_Fault_On_Step: they are the readers' and the lock's, not steps of a
// replacement.
// Once: only the n-th operation of the kind fails. From on (persistent): the
// n-th and every later one of the kind fail, as a disk that stays full. A
// second fault of another kind may be armed beside the first
// (Kov_Fault_Arm_Also): a disk that stays full and refuses to remove as well.
//
// Besides the calls below, a program started by a test is armed by the
// environment variable KOV_TEST_HOOK_FAULT, read once at the start: "count"
// (count only), "<kind>:<n>" (once) or "<kind>:<n>+" (from on), n >= 1, and
// after a comma a second such fault ("write:1+,unlink:1+"). Only
// a build with its tests (KOV_BUILD_TESTS) reads it: the program a user gets
// never does. A process armed so writes its counts to standard error as it
// ends ("KOV_TEST_HOOK_FAULT: open=1 write=3 flush=1 rename=1 alloc=12"), and
// a value it does not understand is named there and arms nothing.
//
// All state is static and meant for the program's one thread.
#include <functional>

enum KovFaultKind {
    KOV_FAULT_OPEN,
    KOV_FAULT_WRITE,
    KOV_FAULT_FLUSH,
    KOV_FAULT_RENAME,
    KOV_FAULT_ALLOC,
    KOV_FAULT_SYNC,
    KOV_FAULT_UNLINK,
    KOV_FAULT_READ,
    KOV_FAULT_LIST,
    KOV_FAULT_PREAD,
    KOV_FAULT_LOCK,
    KOV_FAULT_DIROPEN,
    KOV_FAULT_LINK,
    KOV_FAULT_KINDS
};

// The size of the pieces a stream of the service writes, and a stream
// opened for reading reads, while the hook is armed, so that a file of a few
// kilobytes is written and read in several steps.
#define KOV_FAULT_PIECE 1024

// Counts every operation from now on, from 0, and fails the n-th of the kind
// (n = 0: none, only counting); persistent: every later one of the kind too.
void Kov_Fault_Arm(int kind, long n, bool persistent);
// Arms a second fault beside the one Kov_Fault_Arm armed (the counts go on);
// a later Kov_Fault_Arm or Kov_Fault_Disarm ends it.
void Kov_Fault_Arm_Also(int kind, long n, bool persistent);
// The error number the armed faults fail with from now on, in place of their
// kind's (0: the kind's again): a rename that fails as ENOSPC or EXDEV does
// where a disk is full or a folder lies on another file system. Kov_Fault_Arm
// and Kov_Fault_Disarm set the kind's again.
void Kov_Fault_Set_Error(int err);
// Counting only (Kov_Fault_Arm with n = 0).
void Kov_Fault_Count_Only();
// Nothing is counted or failed any more, and no step runs; the counts stay
// readable.
void Kov_Fault_Disarm();
// Whether the hook is armed.
bool Kov_Fault_Armed();
// The operations of the kind counted since the hook was armed.
long Kov_Fault_Count(int kind);

// Called by the service at each operation of the kind: counts it while the
// hook is armed; true when it must fail, and then errno is the kind's error
// number.
bool Kov_Fault_Fails(int kind);

// Runs step(kind) at each operation that the armed hook counts, before it is
// judged: a test lets another writer act in the middle of a replacement (a
// second save between the first one's check and its rename). Operations of
// the step itself are counted but run no step. An empty function: none;
// Kov_Fault_Disarm ends it too.
void Kov_Fault_On_Step(std::function<void(int kind)> step);

// Runs racer(path) wherever the service has checked an entry it is about to
// remove (a left-over, a file removed or renamed by name) and before it acts on it: a test puts another file in its
// place there, as a program that saves by a rename may at that moment. Runs
// whether or not the hook is armed; an empty function: none. Not ended by
// Kov_Fault_Disarm.
void Kov_Fault_On_Removal(std::function<void(const char* path)> racer);
// Called by the service at that moment.
void Kov_Fault_Removal_Step(const char* path);
// Runs aside(path) wherever the service has moved an entry it removes to its
// private name and before it looks at it there: the entry's name is free,
// and a test puts another file under it in that moment, as a program that
// saves by a rename may. Runs whether or not the hook is armed; an empty
// function: none. Not ended by Kov_Fault_Disarm.
void Kov_Fault_On_Aside(std::function<void(const char* path)> aside);
// Called by the service at that moment.
void Kov_Fault_Aside_Step(const char* path);

// The error number a failure of the kind stands for (EMFILE, ENOSPC, EIO, EIO,
// ENOMEM, EIO, EBUSY, EIO, EIO, EIO, EIO, EMFILE, EIO).
int Kov_Fault_Error(int kind);
// "open", "write", "flush", "rename", "alloc", "dirsync", "unlink", "read",
// "list", "pread", "lock", "diropen", "link"; "" for no kind.
const char* Kov_Fault_Kind_Name(int kind);

// While the hook is armed: a stream reading the open file fd (mode "r" or
// "rb"), whose reads are counted and failed as the kind "read", and which
// owns fd (fileno gives it, fclose closes it); null when the hook is not
// armed or no stream could be made, fd then untouched. Kov_Fopen reads
// through it.
#include <cstdio>
FILE* Kov_Fault_Read_Stream(int fd, const char* mode);

// What the value of KOV_TEST_HOOK_FAULT asks for: true and *kind, *n,
// *persistent for "count" (kind -1, n 0), "<kind>:<n>" or "<kind>:<n>+";
// false for anything else.
bool Kov_Fault_Parse(const char* value, int* kind, long* n, bool* persistent);

// The file system the service meets, as a test pretends it (whether or not
// the hook is armed; Kov_Fault_Disarm leaves it): a network share refuses the
// lock of a folder opened for reading (EBADF, as NFS's emulated flock does)
// and a rename that replaces nothing (EINVAL); a share without any
// locks also refuses the lock of a file opened for writing (ENOLCK).
enum KovFaultShare { KOV_SHARE_NONE, KOV_SHARE_NFS, KOV_SHARE_NO_LOCKS };
void Kov_Fault_Set_Share(int share);
int Kov_Fault_Share();
