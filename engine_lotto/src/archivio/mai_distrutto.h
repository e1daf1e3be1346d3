// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Storage for a process-wide object that is built on first use and never destroyed, so that
// detached worker threads still running at exit never see it torn down.

#include <memory>
#include <new>

namespace quirenza {

template <class T>
class MaiDistrutto {
public:
    MaiDistrutto() { std::construct_at(puntatore()); }
    T& operator*() { return *puntatore(); }
    T* operator->() { return puntatore(); }

private:
    T* puntatore() { return std::launder(reinterpret_cast<T*>(memoria_)); }
    alignas(T) unsigned char memoria_[sizeof(T)];
};

}  // namespace quirenza
