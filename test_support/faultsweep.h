#pragma once
// Sweeps of injected faults (the hook of platform/kovfault.h): an operation's
// steps are counted once, then the operation runs again for every step of
// every kind, that step failing (once, or from it on as a disk that stays
// full), and each run is checked: every file under the folder is the one from
// before or the one a run without a fault writes, whole; no temporary file is
// left; the user was told which file failed and why. Header only.
//
//     const kovtest::FaultCounts counts = kovtest::Count_Faults([&] { prepare(); operation(); });
//     for (const kovtest::Fault& fault : kovtest::File_Faults(counts)) {
//         SCOPED_TRACE(fault.name());
//         prepare();
//         const kovtest::Files before = kovtest::Files_Under(dir);
//         kovtest::With_Fault(fault, [&] { operation(); });
//         EXPECT_EQ(kovtest::Old_Or_New(before, fresh, kovtest::Files_Under(dir)), "");
//     }
//
// A failed allocation ends the process: its sweep runs each step in a child
// (Expect_Alloc_Faults_Stop).
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "platform/kovfault.h"
#include "platform/kovhost.h"
#include "test_support/kovtestutil.h"

namespace kovtest {

// The operations of each kind (KovFaultKind) that one run performed.
using FaultCounts = std::array<long, KOV_FAULT_KINDS>;

// One step that fails in a run of a sweep.
struct Fault {
    int kind = -1;           // KovFaultKind
    long n = 0;              // the n-th operation of the kind
    bool persistent = false; // and every later one of the kind

    // "write 3" or "write 3+", for the trace of a failing run.
    std::string name() const
    {
        return std::string(Kov_Fault_Kind_Name(kind)) + " " + std::to_string(n) + (persistent ? "+" : "");
    }
    // The value of KOV_TEST_HOOK_FAULT for a program a test starts.
    std::string environment() const
    {
        return std::string("KOV_TEST_HOOK_FAULT=") + Kov_Fault_Kind_Name(kind) + ":" + std::to_string(n) +
               (persistent ? "+" : "");
    }
};

// The hook armed for one scope, disarmed at its end whatever happens.
class ArmedFault {
public:
    explicit ArmedFault(const Fault& f) { Kov_Fault_Arm(f.kind, f.n, f.persistent); }
    ArmedFault() { Kov_Fault_Count_Only(); }
    ~ArmedFault() { Kov_Fault_Disarm(); }
    ArmedFault(const ArmedFault&) = delete;
    ArmedFault& operator=(const ArmedFault&) = delete;
};

// The operations that body performs, the hook counting only.
inline FaultCounts Count_Faults(const std::function<void()>& body)
{
    FaultCounts counts{};
    {
        ArmedFault counting;
        body();
        for (int k = 0; k < KOV_FAULT_KINDS; ++k) counts[size_t(k)] = Kov_Fault_Count(k);
    }
    return counts;
}

// The counts a program armed by KOV_TEST_HOOK_FAULT wrote to standard error
// as it ended ("KOV_TEST_HOOK_FAULT: open=1 write=3 ..."); -1 each when the
// line is missing.
inline FaultCounts Counts_Of_Program(const std::string& err)
{
    FaultCounts counts;
    counts.fill(-1);
    const std::string head = "KOV_TEST_HOOK_FAULT:";
    const size_t at = err.rfind(head);
    if (at == std::string::npos) return counts;
    const std::string line = err.substr(at, err.find('\n', at) - at);
    for (int k = 0; k < KOV_FAULT_KINDS; ++k) {
        const std::string key = std::string(" ") + Kov_Fault_Kind_Name(k) + "=";
        const size_t p = line.find(key);
        if (p != std::string::npos) counts[size_t(k)] = std::atol(line.c_str() + p + key.size());
    }
    return counts;
}

// Every fault of the file kinds (open, write, flush, rename) for n from 1 up
// to its count, each once and from on.
inline std::vector<Fault> File_Faults(const FaultCounts& counts)
{
    std::vector<Fault> faults;
    for (int k : {KOV_FAULT_OPEN, KOV_FAULT_WRITE, KOV_FAULT_FLUSH, KOV_FAULT_RENAME})
        for (long n = 1; n <= counts[size_t(k)]; ++n)
            for (bool persistent : {false, true}) faults.push_back(Fault{k, n, persistent});
    return faults;
}

// Every fault of the kinds that read the user's files (read: a piece of a
// stream; list: opening a folder's listing or one read of its entries;
// pread: a positioned read) for n from 1 up to its count, each once and
// from on: a reader's sweep.
inline std::vector<Fault> Read_Faults(const FaultCounts& counts)
{
    std::vector<Fault> faults;
    for (int k : {KOV_FAULT_READ, KOV_FAULT_LIST, KOV_FAULT_PREAD})
        for (long n = 1; n <= counts[size_t(k)]; ++n)
            for (bool persistent : {false, true}) faults.push_back(Fault{k, n, persistent});
    return faults;
}

// The words that call a file the disk could not read something it is not:
// damaged, no annex, gone, renumbered, replaced by another program, out of
// range. One line per word found in text; "" when none is. A reader's sweep
// holds every message of every run to it.
inline std::string Untrue_Read_Words(const std::string& text)
{
    // "beschädigt" in UTF-8 and in code page 850 (a warning's text).
    static const char* const untrue[] = {"besch\xC3\xA4"
                                         "digt",
                                         "besch\x84"
                                         "digt",
                                         "kein Anwendungsdokument",
                                         "keiner Datei",
                                         "nicht vorhanden",
                                         "nicht gefunden",
                                         "umnummeriert",
                                         "anderes Programm",
                                         "anderen Programm",
                                         "ersetzt",
                                         "nicht verwendbar",
                                         "Zeile",
                                         "Abschnitt",
                                         "entfernt"};
    std::string found;
    for (const char* w : untrue)
        if (text.find(w) != std::string::npos) found += std::string("\"") + w + "\"\n";
    return found;
}

// The German words of the disk's error the reader kinds fail with (EIO).
inline std::string Read_Fault_Reason() { return "Ein-/Ausgabefehler des Datentr\xC3\xA4gers"; }

// Runs body with the fault armed.
inline void With_Fault(const Fault& fault, const std::function<void()>& body)
{
    ArmedFault armed(fault);
    body();
}

// Runs body with the fault armed, and with every removal of a temporary
// file refused as well (EBUSY, "das Gerät oder die Datei ist belegt"): a
// step after the failure that fails with another error. What the user is
// told names the first failure's reason, never the error of a step after it.
inline void With_Fault_And_Removals_Refused(const Fault& fault, const std::function<void()>& body)
{
    ArmedFault armed(fault);
    if (fault.kind != KOV_FAULT_UNLINK) Kov_Fault_Arm_Also(KOV_FAULT_UNLINK, 1, true);
    body();
}

// The German words of the reason a failure of the kind is told with (the
// error number the hook sets: EMFILE, ENOSPC, EIO).
inline std::string Fault_Reason(int kind)
{
    switch (kind) {
        case KOV_FAULT_OPEN: return "das Programm hat zu viele Dateien offen";
        case KOV_FAULT_WRITE: return "der Datentr\xC3\xA4ger ist voll";
        case KOV_FAULT_FLUSH:
        case KOV_FAULT_RENAME: return "Ein-/Ausgabefehler des Datentr\xC3\xA4gers";
        default: return "Speicher nicht aussreichend!";
    }
}

// The message of a write of file (its path from the root) that failed in a
// step of the kind: "Die Datei „<file>“ konnte nicht geschrieben werden:
// <reason>."
inline std::string Failure_Text(const std::string& file, int kind)
{
    return "Die Datei \xE2\x80\x9E" + file + "\xE2\x80\x9C konnte nicht geschrieben werden: " + Fault_Reason(kind) +
           ".";
}

// The regular files under a folder, every level: path relative to it, bytes.
using Files = std::map<std::string, std::string>;

inline Files Files_Under(const std::string& folder)
{
    Files files;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && !it->is_symlink(ec))
            files[std::filesystem::relative(it->path(), folder, ec).string()] = read_file(it->path().string());
    return files;
}

// Whether the file (relative to the folder) is the one a run without a fault
// leaves.
inline bool Is_New(const Files& after, const Files& fresh, const std::string& name)
{
    const auto a = after.find(name), n = fresh.find(name);
    return a != after.end() && n != fresh.end() && a->second == n->second;
}

// "" when every file of after is the one of before or the one of fresh (what
// a run without a fault leaves), and a file of before or fresh that after
// lacks is absent in the other as well; otherwise one line per file that is
// neither (a half-written file, a lost file, a temporary file left behind).
inline std::string Old_Or_New(const Files& before, const Files& fresh, const Files& after)
{
    std::set<std::string> names;
    for (const Files* f : {&before, &fresh, &after})
        for (const auto& kv : *f) names.insert(kv.first);
    std::string faults;
    for (const std::string& name : names) {
        const auto b = before.find(name), n = fresh.find(name), a = after.find(name);
        const bool is_old = (a == after.end() && b == before.end()) ||
                            (a != after.end() && b != before.end() && a->second == b->second);
        const bool is_new =
            (a == after.end() && n == fresh.end()) || (a != after.end() && n != fresh.end() && a->second == n->second);
        if (is_old || is_new) continue;
        if (a == after.end())
            faults += name + ": lost\n";
        else if (b == before.end() && n == fresh.end())
            faults += name + ": left behind (" + std::to_string(a->second.size()) + " bytes)\n";
        else
            faults += name + ": neither the old nor the new file (" + std::to_string(a->second.size()) + " bytes)\n";
    }
    return faults;
}

// The sweep of the counted allocator: for n from 1 to count, prepare() runs
// here, then operation() in a child with the n-th allocation failing, which
// must end with the fatal message and KOV_EXIT_FATAL_STOP; check(n) looks at
// the files afterwards.
inline void Expect_Alloc_Faults_Stop(long count, const std::function<void()>& prepare,
                                     const std::function<void()>& operation, const std::function<void(long)>& check)
{
    for (long n = 1; n <= count; ++n) {
        SCOPED_TRACE("alloc " + std::to_string(n));
        prepare();
        EXPECT_EXIT(
            {
                Kov_Fault_Arm(KOV_FAULT_ALLOC, n, false);
                operation();
                std::_Exit(0); // the allocation did not fail: the counts differ from run to run
            },
            ::testing::ExitedWithCode(KOV_EXIT_FATAL_STOP), "Speicher nicht aussreichend!");
        check(n);
    }
}

} // namespace kovtest
