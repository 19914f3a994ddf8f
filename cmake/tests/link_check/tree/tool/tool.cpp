// A program of the small tree: uses the middle.
#include "middle/middle.h"
int main() { return middle_value(); }
