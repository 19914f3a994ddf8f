/*
 * Declares helper(), a file of no area, reached through an angle-bracket include.
 */
#pragma once
int helper();
