#include "glimra/core/default_unpack.h"

#include "glimra/core/theme_unpack.h"
#include "glimra/core/work_folder.h"

#include <exception>
#include <optional>
#include <thread>

namespace glimra {
namespace {

struct BegunUnpack {
    std::thread worker;
    std::exception_ptr failure;
};

std::optional<BegunUnpack>& begun() {
    static std::optional<BegunUnpack> unpack;
    return unpack;
}

}  // namespace

void beginDefaultUnpack() {
    BegunUnpack& unpack = begun().emplace();
    unpack.worker = std::thread([&unpack] {
        try {
            // A value of its own for the same folder: the unpack touches only the folder's files, which
            // nothing else touches before the wait.
            WorkFolder work = setUpWorkFolder();
            UnpackThemeBitmaps(work, false, false);
        } catch (...) {
            unpack.failure = std::current_exception();
        }
    });
}

void awaitDefaultUnpack() {
    if (begun() && begun()->worker.joinable()) begun()->worker.join();
}

void finishDefaultUnpack(WorkFolder& work) {
    if (!begun()) {
        UnpackThemeBitmaps(work, false, false);
        return;
    }
    awaitDefaultUnpack();
    const std::exception_ptr failure = begun()->failure;
    begun().reset();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace glimra
