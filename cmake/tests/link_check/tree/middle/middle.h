#pragma once
// Between the engine and the pixels.
int middle_value();
