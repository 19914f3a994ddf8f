// In-memory string lists of property sheets, kept per handle.
#include "screen/kovstrlist.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Entry = std::pair<int, std::string>;

// One map for the whole program, made at first use: list handle to entries in append order, each a
// colour and its text.
std::map<unsigned, std::vector<Entry>>& Lists()
{
    static std::map<unsigned, std::vector<Entry>> lists;
    return lists;
}

// Null for an unknown handle or an index outside 0..size-1, so the readers below give NULL or -1.
const Entry* Find(unsigned list, int i)
{
    auto it = Lists().find(list);
    if (it == Lists().end() || i < 0 || i >= (int)it->second.size()) return nullptr;
    return &it->second[(size_t)i];
}

} // namespace

extern "C" void Fill_Stringlist_of_PS(unsigned list, int colour, const char* text)
{
    // Indexing makes the list on its first append; a null text becomes an empty entry.
    Lists()[list].emplace_back(colour, text ? std::string(text) : std::string());
}

extern "C" int Kov_Stringlist_Count(unsigned list)
{
    auto it = Lists().find(list);
    return it == Lists().end() ? 0 : (int)it->second.size();
}

extern "C" const char* Kov_Stringlist_Text(unsigned list, int i)
{
    const Entry* e = Find(list, i);
    // Valid only until this list is appended to or cleared.
    return e ? e->second.c_str() : nullptr;
}

extern "C" int Kov_Stringlist_Colour(unsigned list, int i)
{
    const Entry* e = Find(list, i);
    return e ? e->first : -1;
}

extern "C" void Kov_Stringlist_Clear(unsigned list) { Lists().erase(list); }

extern "C" void Kov_Stringlist_Clear_All(void) { Lists().clear(); }
