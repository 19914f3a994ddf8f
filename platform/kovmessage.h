#pragma once
// The message that Init_Message, Fill_Message, Set_Message_Title and
// Set_Message_Symbol ("platform/kovhost.h") put together, for the windows that
// show it: the modal ones here and the one drawn on the host's screen.
#include <string>
#include <vector>

struct KovMessageText {
    std::vector<std::string> lines; // code page 850
    std::string title;
    int symbol = 0;
};

// Takes the message to show and forgets its title and symbol, which belong to
// one message only. The lines stay until the next Init_Message.
KovMessageText Kov_Message_Take();
// The message on standard error, as a batch run shows it: the title in
// brackets, then the lines, in the console's character set.
void Kov_Message_Print(const KovMessageText& m);
