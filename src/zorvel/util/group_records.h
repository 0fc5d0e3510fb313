#pragma once
// What each share group of the layer holds of one kind of shared object (a
// record of its names, as its emulator keeps them), listed for the question
// of a context that uses a name its own group never made: whether another
// group holds it. A program that makes a second context sharing in EGL but
// does not tell the layer gets two groups whose names the driver shares.
//
// A group's record outlives the group's contexts while any context of the
// kind's emulator lives: the driver keeps a departed context's objects for
// the contexts it shares them with, and a loader's context is often gone
// before the objects it made are drawn. The last emulator to go clears the
// list, so that nothing of a departed driver lingers.
#include <cstddef>
#include <mutex>
#include <vector>

namespace Zorvel {

template <class Record>
class GroupRecords {
 public:
  // An emulator of the kind is made, and goes.
  void arrive() {
    std::lock_guard<std::mutex> held(lock_);
    ++present_;
  }
  void leave() {
    std::lock_guard<std::mutex> held(lock_);
    if (present_ && --present_ == 0) records_.clear();
  }
  // The record of a group that starts; a record listed already stays once.
  template <class Same>
  void list(const Record& record, Same same) {
    std::lock_guard<std::mutex> held(lock_);
    for (const Record& listed : records_)
      if (same(listed, record)) return;
    records_.push_back(record);
  }
  // Visits each listed record. The visit runs under the list's lock and may
  // take a record's own lock, under which nothing takes the list's; it
  // issues no GL call (a driver may wait on another thread's context).
  template <class Visit>
  void each(Visit visit) {
    std::lock_guard<std::mutex> held(lock_);
    for (const Record& listed : records_) visit(listed);
  }

 private:
  std::mutex lock_;
  std::vector<Record> records_;
  std::size_t present_ = 0;
};

}  // namespace Zorvel
