#pragma once
// Helpers of the output-list writer tests: the writers' start state, bytes
// shown readably and the columns of a table (what a writer puts into a stream
// through kovtest::written_by).
#include <string>

struct OliColumn;

// Every writer state back to its start.
void Oli_Reset_Writers();
// The output library as a test finds it at its start: the writers, the graphics
// block and its plot file, the inserts, the comment's wrap width, the list
// services and the messages that the text boxes copy; the user-interface mode
// is KOV_UI_MODE's again.
void Oli_Reset_Output_State();
// The bytes shown readably for a failure message (\xNN for 8-bit and control bytes).
std::string Oli_Visible(const std::string& bytes);
// One column of a table for OliTabelle: title, kind, width, decimals and its data.
void Oli_Set_Column(OliColumn& c, const char* title, const char* kind, int width, int decimals, void* data);
