#pragma once
// Mouse and keys of the host's user-interface library. The sheets poll them
// inside their own loops; here every wait takes from one event queue:
//   interactive  the screen's window (screen/gui) turns the user's mouse,
//                wheel and key events into queue events; a wait on an empty
//                queue runs the window's events until one arrives (or its
//                time is up)
//   scripted     tests push the events in advance (Kov_Ui_Push_...) and may
//                install an idle hook that is called when a wait finds the
//                queue empty; waits and their results are logged
//   batch        never waits
// When no input is left (scripted after the idle hook, batch, interactive
// without a window) a wait for the mouse gets in turn a press and a release of
// the left button at (-1, -1), off the screen, so that loops waiting for a
// click and loops waiting for a release both end; hitkey answers -1, getkey
// Escape. After 1000 such answers in a row the process stops with a message
// naming the wait (exit code KOV_EXIT_FATAL_STOP, 4).
//
// Keys: printable characters as code page 850 bytes; Enter 13, Esc 27,
// Backspace 8, Tab 9, Ctrl+letter 1..26; extended keys 256 + scan code: F1 315
// (F1..F10 315..324), Home 327, Up 328, PgUp 329, Left 331, Right 333, End
// 335, Down 336, PgDn 337, Insert 338, Delete 339, Ctrl+End 373, Ctrl+Home 375.
// Modifier bits: Shift 1, Ctrl 2, Alt 4. Wheel: +1 a notch up, -1 down.
#include "platform/kovpause.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- the mouse words and the waits -------------------------------------- */

// The mouse as the last event taken left it (callers may write them too):
// position, left and right button down (1) or up (0), wheel notches.
extern int M_XPOS;
extern int M_YPOS;
extern int M_LEFT;
extern int M_RIGHT;
extern int M_SCROLL;

// Event kinds, as Get_Mouse_Event returns them.
enum { KOV_EV_PRESS = 1, KOV_EV_RELEASE = 2, KOV_EV_MOVE = 3, KOV_EV_WHEEL = 4, KOV_EV_KEY = 5, KOV_EV_IDLE = 6 };

// Waits for the next mouse event (keys stay queued) and brings the words up
// to date; returns its kind.
int Get_Mouse_Event(void);

// Key codes as getkey, hitkey and GetKOVMessage report them: a character as its
// code page 850 byte, an extended key as 256 + its PC scan code.
enum {
    KOV_KEY_BACKSPACE = 8,
    KOV_KEY_TAB = 9,
    KOV_KEY_RETURN = 13,
    KOV_KEY_ESCAPE = 27,
    KOV_KEY_EXTENDED = 256,
    KOV_KEY_BACKTAB = 256 + 15,
    KOV_KEY_F1 = 256 + 59,
    KOV_KEY_HOME = 256 + 71,
    KOV_KEY_UP = 256 + 72,
    KOV_KEY_PAGE_UP = 256 + 73,
    KOV_KEY_LEFT = 256 + 75,
    KOV_KEY_RIGHT = 256 + 77,
    KOV_KEY_END = 256 + 79,
    KOV_KEY_DOWN = 256 + 80,
    KOV_KEY_PAGE_DOWN = 256 + 81,
    KOV_KEY_INSERT = 256 + 82,
    KOV_KEY_DELETE = 256 + 83,
    KOV_KEY_CTRL_LEFT = 256 + 115,
    KOV_KEY_CTRL_RIGHT = 256 + 116,
    KOV_KEY_CTRL_END = 256 + 117,
    KOV_KEY_CTRL_HOME = 256 + 119,
    KOV_KEY_F11 = 256 + 133,
    KOV_KEY_F12 = 256 + 134,
    // Ctrl with a letter: the letter's place in the alphabet.
    KOV_KEY_CTRL_A = 1,
    KOV_KEY_CTRL_C = 3,
    KOV_KEY_CTRL_V = 22,
    KOV_KEY_CTRL_X = 24,
};

// Takes the next key (waits for one); hitkey gives it without taking it, -1
// when none waits. getkeymask: the modifier keys held.
int getkey(void);
int hitkey(void);
int getkeymask(void);

// The message record of GetKOVMessage: a key at byte 20, a time-out in
// milliseconds at byte 24 (32-bit ints).
#define KOV_MESSAGE_SIZE 32
#define KOV_MESSAGE_KEY 20
#define KOV_MESSAGE_TIMEOUT 24
typedef struct KovMessage {
    unsigned char bytes[KOV_MESSAGE_SIZE];
} KovMessage;
// Clears a record of KOV_MESSAGE_SIZE bytes.
void InitKOVMessage(void* record);
// Waits for an event: every mouse event wakes it (result 2); a key only with
// 0x10000 in the mask (result 0x10000, the key at byte 20 and still queued for
// getkey; without the bit it stays queued); with 0x40000000 and a positive
// time-out in the record it also ends after that time (interactive) or at an
// idle event (scripted) with the result 0x40000000. With 0x80000 the innermost
// sheet's function between events (Kov_Call_Allways, kovpropsheet.h) runs
// before the wait and, while it is switched on, every 100 ms of waiting (the
// sheet's period, kovpropsheet.h) and at every idle event. A NULL record does not wait: it brings the
// words up to date from what is queued; without a move bit in the mask (0x2,
// 0x20) it takes a queued press or release but leaves a move that comes
// first, which belongs to the waits that follow (result 0).
int GetKOVMessage(int mask, void* record);

// The bits of a GetKOVMessage mask that the wait acts on, and its results. The
// other bits of the masks below are the closed library's; they are passed on as
// its callers give them (every mouse event wakes the wait anyway).
enum {
    KOV_MSG_MOVES = 0x22,                // a move may end a wait without a record
    KOV_MSG_RIGHT_BUTTON = 0x8,          // the right button ends a hover
    KOV_MSG_KEYS = 0x10000,              // a key ends the wait
    KOV_MSG_CALL_BETWEEN = 0x80000,      // the sheet's function between events runs
    KOV_MSG_TIMEOUT = 0x40000000,        // the record's time-out ends the wait
    KOV_MSG_GOT_MOUSE = 2,               // result: a mouse event
    KOV_MSG_GOT_KEY = KOV_MSG_KEYS,      // result: a key, at byte 20 of the record
    KOV_MSG_TIMED_OUT = KOV_MSG_TIMEOUT, // result: the time-out passed
};
// The masks the callers wait with.
enum {
    KOV_MSG_LOOK = 0x1,                  // without a record: only brings the words up to date
    KOV_MSG_SHEET_WAIT = 0x14022,        // a sheet, menu, edit box or list waiting for mouse or key
    KOV_MSG_HOVER_WAIT = 0x84022,        // a view area's hover, its function running between events
    KOV_MSG_EDITOR_WAIT = 0x1400A,       // the text editor's turn
    KOV_MSG_DRAG_WAIT = 0x40000021,      // the text editor's drag, with a time-out
    KOV_MSG_LIST_DRAG_WAIT = 0x40000022, // a choice list's held button, with a time-out
};

/* ---- the cursor ---------------------------------------------------------- */

// Puts the mouse at (x, y) (kept inside the restriction and the screen).
void msStCu(int x, int y);
// The mouse position; returns the buttons held (left 1, right 2).
int msStat(int* x, int* y);
// Hides (-1) or shows (0) the mouse.
void msVisi(int state);
// A stack of positions: Restore puts the mouse back where Save found it; an
// unbalanced Restore does nothing.
void Save_Mouse_Position(void);
void Restore_Mouse_Position(void);
// The rectangle the mouse may not leave: Init sets it (and forgets the kept
// ones), Pop keeps the one in force and sets a new one, Push gives the kept one
// back (unbalanced: nothing). Clamped to the screen.
void Init_Mouse_Move_Restriction(int x1, int y1, int x2, int y2);
void Pop_Mouse_Move_Restriction(int x1, int y1, int x2, int y2);
void Push_Mouse_Move_Restriction(void);

/* ---- the queue: pushed by the window and by tests ------------------------- */

// button: 1 left, 2 right.
void Kov_Ui_Push_Press(int x, int y, int button);
void Kov_Ui_Push_Release(int x, int y, int button);
void Kov_Ui_Push_Move(int x, int y);
// A press and a release of the left button.
void Kov_Ui_Push_Click(int x, int y);
void Kov_Ui_Push_Wheel(int x, int y, int notches);
void Kov_Ui_Push_Key(int key);
// The window's close box: an Escape (27) for every wait, except that an open
// short editor takes its text as on a click elsewhere and leaves the close to
// its caller, so one click on the close box reaches the sheet.
void Kov_Ui_Push_Close(void);
// 1 when the last key getkey returned came from the close box.
int Kov_Ui_Last_Key_Was_Close(void);
// Puts the close box's Escape back at the front of the queue.
void Kov_Ui_Put_Back_Close(void);
// One key a byte of the text (code page 850).
void Kov_Ui_Push_Text(const char* text);
// Time passing: ends a wait with a time-out; other waits go on. Also the wake
// of a sheet whose function between events runs only when woken (any thread).
void Kov_Ui_Push_Idle(int ms);
// The modifier keys held now (not queued).
void Kov_Ui_Set_Modifiers(int mask);
// Events queued.
int Kov_Ui_Pending(void);
// 1 when the last wait was answered without input (see above).
int Kov_Ui_Last_Answer_Exhausted(void);
// The kind of the last mouse event taken (KOV_EV_PRESS ... KOV_EV_WHEEL).
int Kov_Ui_Last_Mouse_Event(void);
// Puts the last mouse event taken, when it was a press from the queue, back at
// the front of the queue and lifts its button in the mouse words again, so the
// next wait takes it as if it had not been seen (an editor that ends on a
// click elsewhere leaves that click to its caller). Returns 1 when put back,
// 0 otherwise (no press, or an answer without input).
int Kov_Ui_Put_Back_Press(void);
// Called (scripted mode) when a wait finds the queue empty, with the waiting
// call's name; it may look at the screen and push what a user would do.
typedef void (*KovIdleHook)(const char* wait);
void Kov_Ui_Set_Idle_Hook(KovIdleHook hook);
// Empties the queue and puts the words, cursor, restrictions and the count of
// answers without input back to their start.
void Kov_Ui_Events_Reset(void);

// The window's wait (interactive): runs the window's events until one is
// queued or timeout_ms have passed (negative: no limit; 0: only what is
// pending); returns 1 when something was queued. warp moves the real mouse.
// pause lets ms pass while the windows of the process keep repainting (no user
// input is taken); it returns 0 when it cannot do so on this thread, and
// KOVSleep then sleeps plainly. Installing the hooks installs the pause of
// "platform/kovpause.h". pushed is called after every event put into the
// queue, on the pushing thread (a timer of the program, another thread, the
// window itself), so that a wait ends at once instead of looking now and then.
typedef struct KovEventHooks {
    int (*wait)(int timeout_ms);
    void (*warp)(int x, int y);
    int (*pause)(int ms);
    void (*pushed)(void);
} KovEventHooks;
void Kov_Ui_Set_Event_Hooks(const KovEventHooks* hooks);

#ifdef __cplusplus
}
#endif
