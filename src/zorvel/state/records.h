#pragma once
// The records of the desktop GL attribute groups: each starts from GL's
// initial values, follows the application's calls through its shadow setters
// (named after the GL calls), re-issues itself as GL calls through a dispatch
// table, and prints itself as the text of the GL calls that re-create it.
#include "state/color_buffer.h"
#include "state/depth_stencil_polygon.h"
#include "state/enable.h"
#include "state/fog_point_stipple.h"
#include "state/hint_list_accum.h"
#include "state/lighting.h"
#include "state/line_multisample_eval.h"
#include "state/pixel_mode.h"
#include "state/scissor_viewport.h"
#include "state/transform.h"
