#pragma once
// The host services below the middle.
int host_value();
