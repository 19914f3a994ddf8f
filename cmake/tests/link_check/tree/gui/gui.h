#pragma once
// Shows.
int gui_window();
