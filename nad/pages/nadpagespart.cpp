// The annex pages give the annex library its warning sheet once a program
// installs them: a name that is not listed is then reported on the screen,
// not only as a message.
#include "nad/nadselect.h"
#include "nad/pages/nadsheets.h"

void Nad_Install_Pages() { Nad_Set_Warning_Shower(Nad_Warning_Sheet); }
