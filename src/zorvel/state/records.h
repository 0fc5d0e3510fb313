#pragma once
// The records of the desktop GL attribute groups: each starts from GL's
// initial values, follows the application's calls through its shadow setters
// (named after the GL calls), re-issues itself as GL calls through a dispatch
// table, and prints itself as the text of the GL calls that re-create it.
#include "color_buffer.h"
#include "depth_stencil_polygon.h"
#include "enable.h"
#include "fog_point_stipple.h"
#include "hint_list_accum.h"
#include "lighting.h"
#include "line_multisample_eval.h"
#include "pixel_mode.h"
#include "scissor_viewport.h"
#include "transform.h"
