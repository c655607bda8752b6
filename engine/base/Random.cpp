/*
 * Creates the shared generator on first use and keeps it.
 */
#include "base/Random.h"

namespace engine {

Random& Random::shared() {
    static Random random;
    return random;
}

}  // namespace engine
