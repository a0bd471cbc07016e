// Reference counting for engine objects.
//
// Every node, action, texture and skeleton is a Ref. A RefPtr<T> owns one
// reference; a raw T* only names the object. A parent node holds a RefPtr to
// each child, so game code keeps raw member pointers to the nodes it built:
//
//   RefPtr<Sprite> s = Sprite::create("bg.png");  // count 1
//   Sprite* bg = layer->addChild(s);               // count 2, parent owns one
//   s = nullptr;                                   // count 1, parent alone
//
// Objects are created with makeRef<T>(...) or a type's static create().
#pragma once

#include <cassert>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace ff {

class Ref {
 public:
  Ref() = default;
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref() = default;

  void retain() { ++refs_; }
  void release() {
    assert(refs_ > 0);
    if (--refs_ == 0) delete this;
  }
  uint32_t referenceCount() const { return refs_; }

 private:
  uint32_t refs_ = 0;
};

template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  RefPtr(T* p) : p_(p) {  // NOLINT: implicit by design, takes a new reference
    if (p_) p_->retain();
  }
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> RefPtr(const RefPtr<U>& o)
      : RefPtr(o.get()) {}  // NOLINT: upcast
  template <class U>
  requires std::is_convertible_v<U*, T*> RefPtr(RefPtr<U>&& o)
  noexcept : p_(o.leak()) {}  // NOLINT: upcast
  ~RefPtr() {
    if (p_) p_->release();
  }

  RefPtr& operator=(RefPtr o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  bool operator==(const RefPtr& o) const { return p_ == o.p_; }

  // Gives up ownership without releasing; used when moving between pointer types.
  T* leak() { return std::exchange(p_, nullptr); }

 private:
  T* p_ = nullptr;
};

template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
  return RefPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace ff
