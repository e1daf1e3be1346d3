// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Independent pieces of work spread over one thread per core.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace quirenza {

// Runs `lavoro(i)` once for every i in [0, quanti), taken in ascending order by as many
// threads as the machine has cores (the caller's among them), and returns when all are done.
// The first exception thrown by a piece stops the pieces not yet taken and is rethrown here.
template <class Lavoro>
void in_parallelo(std::size_t quanti, Lavoro&& lavoro) {
    const std::size_t fili = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1,
                                                     std::max<std::size_t>(quanti, 1));
    std::atomic<std::size_t> prossimo{0};
    std::mutex mutex;
    std::exception_ptr fallimento;
    const auto esegui = [&] {
        for (std::size_t i; (i = prossimo.fetch_add(1)) < quanti;) {
            try {
                lavoro(i);
            } catch (...) {
                const std::scoped_lock blocco(mutex);
                if (!fallimento) fallimento = std::current_exception();
                prossimo.store(quanti);
            }
        }
    };
    {
        std::vector<std::jthread> altri;
        altri.reserve(fili - 1);
        for (std::size_t k = 1; k < fili; ++k)
            altri.emplace_back(esegui);
        esegui();
    }
    if (fallimento) std::rethrow_exception(fallimento);
}

}  // namespace quirenza
