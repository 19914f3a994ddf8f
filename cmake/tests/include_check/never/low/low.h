/*
 * Declares low(), the only header the never-engine source includes.
 */
#pragma once
int low();
