#pragma once
// Dates between the program's date values and the date picker controls.
#include <wx/datetime.h>

#include "platform/ole_datetime.h"

// The day of the date (its time dropped); wxInvalidDateTime for a date that
// is null or not valid.
wxDateTime AFechaControl(const COleDateTime& fecha);
// The picker's day at midnight; a null date for an empty picker.
COleDateTime DesdeFechaControl(const wxDateTime& fecha);
