// A process-wide table that is never destroyed.
//
// Some registers (messages by turn, the list of live reports) are left by
// their members in the members' destructors. Those members may be owned by
// other static tables whose destruction at exit comes after the register's
// own would, so the register must outlive every member: it is built in
// static storage on first use and its destructor is never run.
#pragma once

#include <new>
#include <utility>

namespace tavelin {

template <class T>
class Lasting {
  public:
    template <class... Args>
    explicit Lasting(Args&&... args) {
        ::new (static_cast<void*>(storage_)) T(std::forward<Args>(args)...);
    }
    Lasting(const Lasting&) = delete;
    Lasting& operator=(const Lasting&) = delete;

    T& get() { return *std::launder(reinterpret_cast<T*>(storage_)); }

  private:
    alignas(T) unsigned char storage_[sizeof(T)];
};

}  // namespace tavelin
