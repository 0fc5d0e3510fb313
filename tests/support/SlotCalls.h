#pragma once
// Every slot by its number: call it with zero arguments, or fill it with a
// function that notes which slot it was called through.
#include "core/dispatcher.h"

namespace Zorvel {
namespace TestSupport {

// Calls slot `slot` from `table` on, with zero or null for every argument,
// and drops the result.
void callWithZeros(DispatchTableGL& table, unsigned slot);

// Fills every slot of `table` with a function that stores its own slot
// number in notedSlot() and returns zero of its type.
void fillWithSlotNoters(DispatchTableGL& table);

inline unsigned& notedSlot() {
  static unsigned slot = ~0u;
  return slot;
}

template <unsigned S, class F = typename SlotType<S>::type>
struct SlotNoter;

template <unsigned S, class R, class... A>
struct SlotNoter<S, R (*)(A...)> {
  static R function(A...) {
    notedSlot() = S;
    return R();
  }
};

}  // namespace TestSupport
}  // namespace Zorvel
