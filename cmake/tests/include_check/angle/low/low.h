/*
 * Declares low(), the function the engine fixture calls from its allowed area.
 */
#pragma once
int low();
