#pragma once
// Small owning pointers, shared containers and scoped guards.
#include <cstdint>
#include <list>
#include <map>
#include <memory>

namespace Zorvel {

// Sole owner of one object; assigning a new one deletes the old.
template <class T>
class scoped_ptr {
 public:
  explicit scoped_ptr(T* p = nullptr) : p_(p) {}
  ~scoped_ptr() { destroy(); }
  scoped_ptr(const scoped_ptr&) = delete;
  scoped_ptr& operator=(const scoped_ptr&) = delete;

  scoped_ptr& operator=(T* p) {
    destroy();
    p_ = p;
    return *this;
  }
  void reset(T* p = nullptr) { *this = p; }

  T* operator->() { return p_; }
  const T* operator->() const { return p_; }
  T& operator*() { return *p_; }
  operator T*() const { return p_; }

 private:
  // Deleting a class known only by name frees it without running its
  // destructor: refuse to compile that, as std::default_delete does.
  void destroy() {
    static_assert(sizeof(T) > 0, "scoped_ptr deletes a class that is not complete here");
    delete p_;
  }

  T* p_;
};

// Sole owner of one object, as scoped_ptr, that also keeps one bit of its
// owner's mask set while it holds an object: the owner answers "is any of
// these present" for several pointers with one test of the mask. An owner
// that keeps something derived from the mask is told of each change of it.
template <class T>
class flagged_ptr {
 public:
  typedef void (*Changed)(void* owner, std::uint32_t mask);
  flagged_ptr(std::uint32_t& mask, std::uint32_t bit, Changed changed = nullptr, void* owner = nullptr)
      : mask_(mask), bit_(bit), changed_(changed), owner_(owner) {}
  flagged_ptr(const flagged_ptr&) = delete;
  flagged_ptr& operator=(const flagged_ptr&) = delete;

  flagged_ptr& operator=(T* p) {
    p_ = p;
    const std::uint32_t before = mask_;
    if (p)
      mask_ |= bit_;
    else
      mask_ &= ~bit_;
    if (changed_ && mask_ != before) changed_(owner_, mask_);
    return *this;
  }
  void reset(T* p = nullptr) { *this = p; }

  T* operator->() { return p_; }
  const T* operator->() const { return p_; }
  T& operator*() { return *p_; }
  operator T*() const { return p_; }

 private:
  scoped_ptr<T> p_;
  std::uint32_t& mask_;
  std::uint32_t bit_;
  Changed changed_;
  void* owner_;
};

// A map that every copy of the holder shares, freed with its last holder.
template <class K, class V>
class shared_map {
 public:
  typedef std::map<K, V> map_type;
  shared_map() : map_(std::make_shared<map_type>()) {}

  map_type* operator->() const { return map_.get(); }
  map_type& operator*() const { return *map_; }

  V& operator[](const K& key) { return (*map_)[key]; }
  typename map_type::size_type count(const K& key) const { return map_->count(key); }
  typename map_type::size_type erase(const K& key) { return map_->erase(key); }
  typename map_type::iterator find(const K& key) { return map_->find(key); }
  typename map_type::iterator end() { return map_->end(); }

 private:
  std::shared_ptr<map_type> map_;
};

// A list that every copy of the holder shares, freed with its last holder.
template <class T>
class shared_list {
 public:
  typedef std::list<T> list_type;
  shared_list() : list_(std::make_shared<list_type>()) {}

  list_type* operator->() const { return list_.get(); }
  list_type& operator*() const { return *list_; }

  void push_back(const T& value) { list_->push_back(value); }

 private:
  std::shared_ptr<list_type> list_;
};

// Saves a variable and restores it on every way out of the guard's scope.
template <class T>
class Push {
 public:
  explicit Push(T& variable) : variable_(&variable), saved_(variable) {}
  ~Push() {
    if (variable_) *variable_ = saved_;
  }
  Push(const Push&) = delete;
  Push& operator=(const Push&) = delete;

 private:
  T* variable_;
  T saved_;
};

template <class T, std::size_t N>
constexpr std::uint32_t array_size(const T (&)[N]) {
  return static_cast<std::uint32_t>(N);
}

}  // namespace Zorvel
