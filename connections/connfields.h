#pragma once
// The fields of a connection description: the name a description file uses,
// where the value lives in ConnectionInput, its unit and its German meaning.
// One table serves the reader, the input check and the tool's help.

#include <cstddef>

#include "materials/connrecord.h"

enum ConnFieldKind { CONN_FIELD_INT, CONN_FIELD_DOUBLE };

struct ConnField {
    const char* name; // "t1", "p43.d", "user.rho_k", "law.c", ...
    ConnFieldKind kind;
    size_t offset;       // from the start of ConnectionInput
    const char* unit;    // "" for a number without unit
    const char* meaning; // German, UTF-8: meaning and allowed values
};

// The fields in the order of the help text; *count gets their number.
const ConnField* Conn_Fields(int* count);
// The field of that name; null for an unknown name.
const ConnField* Conn_Field_Find(const char* name);
// The value of a field inside *input.
void* Conn_Field_Address(ConnectionInput* input, const ConnField& field);
const void* Conn_Field_Address(const ConnectionInput* input, const ConnField& field);

// The physical range of a field's value: 1 with the limits when the field
// has one (low_open: the lower limit itself is outside), 0 for a field whose
// values are checked against the material and catalogue tables instead
// (kinds, grades, steel grade, type). Every length, diameter, strength and
// density has a real lower limit; an optional one also takes 0 as "not
// given" (a washer diameter any value up to 0 as "none") beside its range.
int Conn_Field_Range(const ConnField& field, double* low, double* high, int* low_open);
// Whether the value lies in the field's range (always for a field without one).
int Conn_Field_In_Range(const ConnField& field, double value);
// The range in German words for the help and the messages (UTF-8), for
// example "1 bis 3000 mm", "0 bis 360 Grad", "0 oder 1", "0 (nicht angegeben)
// oder 5 bis 3000 mm"; empty without one.
void Conn_Field_Range_Text(const ConnField& field, char* text, size_t size);
