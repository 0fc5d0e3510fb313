#pragma once
// The client-state records: vertex arrays and pixel store.
#include "state/pixel_store.h"
#include "state/vertex_array.h"
