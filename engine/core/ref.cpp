/*
 * Holds the context that Refs report to during cloning, and the fatal exit for dereferencing an
 * empty one.
 */
#include "engine/core/ref.h"

#include <cxxabi.h>

namespace engine::detail {

CloneContext* gCloneContext = nullptr;

void AbortEmptyRef(const char* typeName) {
    int status = 0;
    // Returns a malloc'd buffer, or null on failure; then the raw name is printed and free does
    // nothing.
    char* demangled = abi::__cxa_demangle(typeName, nullptr, nullptr, &status);
    std::fprintf(stderr, "fatal: dereferenced an empty Ref<%s> (its target was destroyed or never set)\n",
                 status == 0 && demangled ? demangled : typeName);
    std::free(demangled);
    std::abort();
}

}  // namespace engine::detail
