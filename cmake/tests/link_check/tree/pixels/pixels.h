#pragma once
// Draws.
int pixel_at(int x, int y);
