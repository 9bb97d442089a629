#pragma once

#include "binding/c_api.h"

namespace host {

// The first argument for a library's entry function: the way into the current Engine. For an engine
// that claims to be 4.0 it is that version's table, and no function.
binding::capi::Lookup entry_argument();

}  // namespace host
