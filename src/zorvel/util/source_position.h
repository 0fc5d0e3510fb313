#pragma once
// The source position of a message: the `file` and `line` arguments of the
// log's output call and of every helper that hands a message on are the
// caller's own, filled by this macro and never typed by hand.
#define ZORVEL_HERE __FILE__, __LINE__
