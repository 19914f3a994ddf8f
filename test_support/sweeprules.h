#pragma once
// The sweep of a command over every call it makes of every kind the fault
// hook knows (platform/kovfault.h): the command runs once counting, then
// again with the n-th call of each kind failing, once and from it on, for
// n = 1, 2, ... until a run ends without meeting the fault, and every run is
// held to the same rules, whatever call failed:
//   words     nothing the user is told calls a file damaged, not an annex,
//             gone, renumbered or replaced by another program;
//   result    a result is the one a run without a fault computes, or the one
//             of the annex the run says it computes with instead, or none;
//   end       a run in which a call failed does not end as done;
//   told      a run in which a call failed names the disk's error;
//   annexes   every annex of the user's folder stands under one number with
//             its bytes (the ones from before or the ones a run without a
//             fault leaves), and a run that ends as done leaves what a run
//             without a fault leaves;
//   files     every other file is the one from before or the one a run
//             without a fault leaves, and one that is neither (a left-over)
//             is named to the user.
// The commands are named by what the user does; the calls they make are
// counted, never listed. Header only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/kovcp.h"
#include "platform/kovfault.h"
#include "platform/kovfilefailure.h"
#include "test_support/faultsweep.h"

namespace kovtest {

// What one run of a command gave, as the user meets it.
struct SweepOutcome {
    FaultCounts counts{}; // the calls of each kind the run made
    bool failed = false;  // the command said that it failed (its exit code or result)
    std::string end;      // how it ended, for a message ("exit 0")
    std::string told;     // everything the user was told, UTF-8
    std::string results;  // what it computed, one line each; "" where it computed nothing
    std::string extra;    // a rule of the command's own that the run broke ("" for none)
    // A message that names the failure reports it, as a sheet's does, whose
    // result tells whether something changed, not whether a step failed.
    bool tells_failure = false;
};

// One command of a sweep: prepare() sets the user's files up before each run,
// with no fault armed; run(fault) runs the command once with the fault armed
// (n == 0: counting only) and says what it gave. folders: the folders whose
// files the rules look at, the user's folder of annexes first.
struct SweepCommand {
    std::string name;
    std::vector<std::string> folders;
    std::function<void()> prepare;
    std::function<SweepOutcome(const Fault&)> run;
    // The annexes that may stand in for the user's where a run says so: the
    // words that name one (its name) and what a run without a fault computes
    // with it. A result is the run without a fault's, or a stand-in's whose
    // words the run told.
    std::vector<std::pair<std::string, std::string>> stand_ins;
};

// One rule a run broke.
struct SweepViolation {
    std::string command, rule;
    Fault fault;
    std::string detail;
    std::string text() const { return command + ", " + fault.name() + ": " + rule + ": " + detail; }
};

// A case left out of the sweep's judgement for now: the command, the kind
// ("" every kind) and the rule ("" every rule).
struct SweepSkip {
    const char* command;
    const char* kind;
    const char* rule;
};

// Text as UTF-8: a text that is not valid UTF-8 is taken as code page 850
// (what the annex editor's sheet shows).
inline std::string Sweep_Utf8(const std::string& text)
{
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t more = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 9;
        if (more == 9 || i + more >= text.size() + (more == 0 ? 1 : 0)) return Kov_Cp_To_Utf8(KOV_CP850, text);
        for (size_t k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return Kov_Cp_To_Utf8(KOV_CP850, text);
        i += more + 1;
    }
    return text;
}

// The words no run may tell of a file it could not read, list, lock or sync.
inline const std::vector<std::string>& Sweep_Untrue_Words()
{
    static const std::vector<std::string> words = {
        "besch\xC3\xA4"
        "digt",                        // damaged
        "ist kein Anwendungsdokument", // not an annex
        "gibt es nicht mehr",          // gone
        "steht in keiner Datei",       // in no file any more
        "ein anderes Programm",        // another program did it
    };
    return words;
}

// The German words of the error a failed call of the kind stands for.
inline std::string Sweep_Reason(int kind) { return Kov_System_Error_Text(Kov_Fault_Error(kind)); }

// Where the text says s, a piece around it for a message.
inline std::string Sweep_Excerpt(const std::string& text, const std::string& s)
{
    const size_t at = text.find(s);
    if (at == std::string::npos) return text.substr(0, 300);
    const size_t from = at > 120 ? at - 120 : 0;
    return "\xE2\x80\xA6" + text.substr(from, s.size() + 240) + "\xE2\x80\xA6";
}

// The numbered annex files of the user's folder ("5.NAD", any case).
inline bool Sweep_Is_Annex_Path(const std::string& rel)
{
    static const std::regex numbered("[0-9]+\\.[nN][aA][dD]");
    return std::regex_match(rel, numbered);
}

// The annex's name in its file's head (between the guillemets of code page
// 850), "" for none.
inline std::string Sweep_Annex_Name(const std::string& bytes)
{
    const size_t open = bytes.find('\xAE');
    const size_t close = open == std::string::npos ? open : bytes.find('\xAF', open);
    if (close == std::string::npos || close > 400) return "";
    return bytes.substr(open + 1, close - open - 1);
}

// The annexes of a folder's files: name -> the bytes of each file that holds it.
inline std::map<std::string, std::vector<std::string>> Sweep_Annexes(const Files& files)
{
    std::map<std::string, std::vector<std::string>> annexes;
    for (const auto& kv : files)
        if (Sweep_Is_Annex_Path(kv.first)) annexes[Sweep_Annex_Name(kv.second)].push_back(kv.second);
    return annexes;
}

// The annexes rule: every annex stands under one number with the bytes of
// before or of a run without a fault; an annex both have stays; a run that
// ends as done leaves the annexes of a run without a fault.
inline std::string Sweep_Annex_Faults(const Files& before, const Files& fresh, const Files& after, bool done)
{
    const auto b = Sweep_Annexes(before), f = Sweep_Annexes(fresh), a = Sweep_Annexes(after);
    std::string faults;
    std::set<std::string> names;
    for (const auto* m : {&b, &f, &a})
        for (const auto& kv : *m) names.insert(kv.first);
    for (const std::string& name : names) {
        const auto ib = b.find(name), inf = f.find(name), ia = a.find(name);
        const size_t count = ia == a.end() ? 0 : ia->second.size();
        const std::string shown = "\"" + Sweep_Utf8(name) + "\"";
        if (count > 1) faults += shown + " stands under " + std::to_string(count) + " numbers; ";
        if (count == 0 && ib != b.end() && inf != f.end()) faults += shown + " is lost; ";
        if (count == 0 && done && inf != f.end()) faults += shown + " is missing though the run ended as done; ";
        if (count > 0 && done && inf == f.end()) faults += shown + " stays though the run ended as done; ";
        for (size_t i = 0; i < count; ++i) {
            const std::string& bytes = ia->second[i];
            const bool old = ib != b.end() && ib->second.front() == bytes;
            const bool now = inf != f.end() && inf->second.front() == bytes;
            if (!old && !now)
                faults += shown + " holds bytes neither from before nor of a run without a fault; ";
            else if (done && !now)
                faults += shown + " holds its old bytes though the run ended as done; ";
        }
    }
    return faults;
}

// The files rule: every other file of after is the one of before or of fresh,
// or it is named in told (a left-over); a file both have is not lost.
inline std::string Sweep_File_Faults(const Files& before, const Files& fresh, const Files& after,
                                     const std::string& told)
{
    std::string faults;
    std::set<std::string> names;
    for (const Files* m : {&before, &fresh, &after})
        for (const auto& kv : *m)
            if (!Sweep_Is_Annex_Path(kv.first.substr(kv.first.find('/') + 1))) names.insert(kv.first);
    for (const std::string& name : names) {
        const auto ib = before.find(name), inf = fresh.find(name), ia = after.find(name);
        if (ia == after.end()) {
            if (ib != before.end() && inf != fresh.end()) faults += name + " is lost; ";
            continue;
        }
        if ((ib != before.end() && ib->second == ia->second) || (inf != fresh.end() && inf->second == ia->second))
            continue;
        if (ib != before.end() || inf != fresh.end()) {
            faults += name + " holds bytes neither from before nor of a run without a fault; ";
            continue;
        }
        const std::string base = name.substr(name.rfind('/') + 1);
        if (told.find(base) == std::string::npos)
            faults += name + " (" + std::to_string(ia->second.size()) + " bytes) is left and not named; ";
    }
    return faults;
}

// Whether after holds a file that is neither in before nor in fresh.
inline bool Sweep_Left_Over(const Files& before, const Files& fresh, const Files& after)
{
    for (const auto& kv : after)
        if (!before.count(kv.first) && !fresh.count(kv.first)) return true;
    return false;
}

// The files of the folders, each under "<index of the folder>/<path in it>".
inline Files Sweep_Files(const std::vector<std::string>& folders)
{
    Files all;
    for (size_t i = 0; i < folders.size(); ++i)
        for (const auto& kv : Files_Under(folders[i])) all[std::to_string(i) + "/" + kv.first] = kv.second;
    return all;
}

// The files of the first folder alone, by their path in it.
inline Files Sweep_First_Folder(const Files& all)
{
    Files first;
    for (const auto& kv : all)
        if (kv.first.compare(0, 2, "0/") == 0) first[kv.first.substr(2)] = kv.second;
    return first;
}

// The rules (above) held against one run.
inline std::vector<SweepViolation> Sweep_Judge(const SweepCommand& c, const Fault& fault, const SweepOutcome& fresh,
                                               const Files& fresh_files, const Files& before, const SweepOutcome& got,
                                               const Files& after)
{
    std::vector<SweepViolation> v;
    const auto add = [&](const char* rule, const std::string& detail) {
        v.push_back(SweepViolation{c.name, rule, fault, detail});
    };
    bool met = got.counts[size_t(fault.kind)] >= fault.n;
    for (const std::string& w : Sweep_Untrue_Words())
        if (got.told.find(w) != std::string::npos && fresh.told.find(w) == std::string::npos)
            add("words", "says \"" + w + "\": " + Sweep_Excerpt(got.told, w));
    bool stand_in = false;
    for (const auto& si : c.stand_ins)
        stand_in = stand_in || (got.results == si.second && got.told.find(si.first) != std::string::npos);
    if (!got.results.empty() && got.results != fresh.results && !stand_in)
        add("result", "computed\n" + got.results + "\nwhere a run without a fault computes\n" + fresh.results +
                          "\nand told: " + got.told.substr(0, 1500));
    const std::string calls = std::to_string(got.counts[size_t(fault.kind)]) + " calls of the kind, " +
                              std::to_string(fresh.counts[size_t(fault.kind)]) + " without a fault";
    // A read that failed once and was made again whole, after which the
    // run ended in every respect as a run without a fault (its end, its
    // words, its results, every file), changed nothing the user relies on:
    // the bytes read the second time are the file's. Only a read is so: a
    // lock or a sync made again elsewhere is another lock or no sync.
    const bool reading = fault.kind == KOV_FAULT_READ || fault.kind == KOV_FAULT_LIST || fault.kind == KOV_FAULT_PREAD;
    if (met && reading && !fault.persistent && got.counts[size_t(fault.kind)] > fresh.counts[size_t(fault.kind)] &&
        got.failed == fresh.failed && got.end == fresh.end && got.told == fresh.told && got.results == fresh.results &&
        after == fresh_files)
        met = false;
    // A temporary file of the program's own that could not be removed is
    // told by naming it where it stands (the files rule), whatever the reason.
    const bool named_left = fault.kind == KOV_FAULT_UNLINK && Sweep_Left_Over(before, fresh_files, after);
    const bool named = got.told.find(Sweep_Reason(fault.kind)) != std::string::npos || named_left;
    if (met && !got.failed && !(got.tells_failure && named))
        add("end", "ends as done (" + got.end + ", " + calls + ") though the call failed: " + got.told);
    if (met && !named)
        add("told", "the disk's error (" + Sweep_Reason(fault.kind) + ") is not named (" + calls + "): " + got.told);
    const std::string annexes = Sweep_Annex_Faults(Sweep_First_Folder(before), Sweep_First_Folder(fresh_files),
                                                   Sweep_First_Folder(after), !got.failed);
    if (!annexes.empty()) add("annexes", annexes);
    const std::string files = Sweep_File_Faults(before, fresh_files, after, got.told);
    if (!files.empty()) add("files", files);
    if (!got.extra.empty()) add("command", got.extra);
    return v;
}

// The n of a kind that a sweep fails, for a kind the run without a fault
// made `counted` calls of: every n up to kSweepAll, then every
// kSweepStride-th, and the last counted call, so that a kind of many calls
// (the pieces of a large file) stays within the time of the test command;
// the sweep goes on past the count while the runs still meet the fault.
constexpr long kSweepAll = 24;
constexpr long kSweepStride = 6;
inline bool Sweep_Takes(long n, long counted)
{
    return n <= kSweepAll || (n - kSweepAll) % kSweepStride == 0 || n == counted || n > counted;
}

// Runs the sweep of one command over every kind but the allocator's (whose
// failure is a fatal stop, swept in a child elsewhere): the violations of
// every run, and the number of runs in *runs.
inline std::vector<SweepViolation> Sweep_Command(const SweepCommand& c, FaultCounts* counted, int* runs)
{
    c.prepare();
    const SweepOutcome fresh = c.run(Fault{-1, 0, false});
    const Files fresh_files = Sweep_Files(c.folders);
    if (counted) *counted = fresh.counts;
    std::vector<SweepViolation> all;
    if (fresh.failed)
        all.push_back(SweepViolation{c.name, "fresh", Fault{-1, 0, false}, fresh.end + ": " + fresh.told});
    for (int kind = 0; kind < KOV_FAULT_KINDS; ++kind) {
        if (kind == KOV_FAULT_ALLOC) continue;
        for (long n = 1;; ++n) {
            if (!Sweep_Takes(n, fresh.counts[size_t(kind)])) continue;
            bool met_once = false;
            for (const bool persistent : {false, true}) {
                const Fault fault{kind, n, persistent};
                c.prepare();
                const Files before = Sweep_Files(c.folders);
                const SweepOutcome got = c.run(fault);
                const Files after = Sweep_Files(c.folders);
                if (runs) ++*runs;
                if (!persistent) met_once = got.counts[size_t(kind)] >= n;
                for (SweepViolation& v : Sweep_Judge(c, fault, fresh, fresh_files, before, got, after))
                    all.push_back(std::move(v));
                if (!met_once) break;
            }
            if (!met_once) break;
        }
    }
    return all;
}

// Whether a skip entry covers the violation.
inline bool Sweep_Skipped(const SweepViolation& v, const std::vector<SweepSkip>& skips)
{
    for (const SweepSkip& s : skips)
        if (v.command == s.command &&
            (!*s.kind || v.fault.kind < 0 || Kov_Fault_Kind_Name(v.fault.kind) == std::string(s.kind)) &&
            (!*s.rule || v.rule == s.rule))
            return true;
    return false;
}

// Fails the test once per command, kind and rule that a run broke (with the
// first such run's detail and how many runs broke it), except where a skip
// entry covers it; those are printed.
inline void Sweep_Report(const std::vector<SweepViolation>& all, const std::vector<SweepSkip>& skips)
{
    std::map<std::string, std::pair<const SweepViolation*, std::vector<std::string>>> grouped;
    for (const SweepViolation& v : all) {
        const std::string key =
            v.command + " | " + (v.fault.kind >= 0 ? Kov_Fault_Kind_Name(v.fault.kind) : "-") + " | " + v.rule;
        auto& g = grouped[key];
        if (!g.first) g.first = &v;
        g.second.push_back(v.fault.name());
    }
    for (const auto& kv : grouped) {
        const SweepViolation& v = *kv.second.first;
        std::string where;
        for (const std::string& f : kv.second.second) where += (where.empty() ? "" : ", ") + f;
        const std::string text = v.text() + "\n  (in the runs " + where + ")";
        if (Sweep_Skipped(v, skips))
            std::printf("[ SKIPPED  ] %s\n", text.c_str());
        else
            ADD_FAILURE() << text;
    }
}

} // namespace kovtest
