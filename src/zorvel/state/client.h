#pragma once
// The client-state records: vertex arrays and pixel store.
#include "pixel_store.h"
#include "vertex_array.h"
