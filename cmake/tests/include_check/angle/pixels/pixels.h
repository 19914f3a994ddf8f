/*
 * Declares pixel(), of the area the angle-bracket engine source must never reach.
 */
#pragma once
int pixel();
