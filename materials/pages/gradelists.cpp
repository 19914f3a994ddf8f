// The material library's grade choices put into a sheet's string list.
#include "materials/pages/gradelists.h"

#include <vector>

#include "materials/alguete.h"
#include "materials/holzgueten.h"
#include "materials/stguete.h"
#include "screen/kovstrlist.h"

namespace {

// The choices that build() writes for n ids, put into the list; build's position.
template <typename Build> int fill_from(unsigned list, const int* ids, int n, Build build)
{
    if (!ids || n <= 0) return 0;
    std::vector<ChoiceEntry> entries(static_cast<size_t>(n));
    const int position = build(entries.data());
    Material_Fill_List(list, entries.data(), n);
    return position;
}

} // namespace

void Material_Fill_List(unsigned list, const ChoiceEntry* entries, int n)
{
    for (int i = 0; entries && i < n; ++i) Fill_Stringlist_of_PS(list, entries[i].colour, entries[i].text);
}

int Mat_Id_Fill_List(unsigned list, const int* ids, int count, int key)
{
    return fill_from(list, ids, count, [&](ChoiceEntry* out) { return Mat_Id_Choices(ids, count, key, out); });
}

int Alu_Guete_Fill_List(unsigned list, const int* ids, int n, int selected)
{
    return fill_from(list, ids, n, [&](ChoiceEntry* out) { return Alu_Guete_Choices(ids, n, selected, out); });
}

int Steel_Guete_Fill_List(unsigned list, const int* codes, int n, int selected)
{
    return fill_from(list, codes, n, [&](ChoiceEntry* out) { return Steel_Guete_Choices(codes, n, selected, out); });
}
