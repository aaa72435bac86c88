/*
 * Supplies chance and local time from replaceable sources. The generator and the time source are
 * function statics built on first use, and callers share one generator, so each draw shifts the
 * numbers later callers get.
 */
#include "engine/Clock.h"

#include <ctime>

namespace Engine {
namespace {
std::function<LocalDateTime()>& Source() {
    static std::function<LocalDateTime()> source;
    return source;
}
}  // namespace

std::mt19937& Random::Generator() {
    static std::mt19937 generator(std::random_device{}());
    return generator;
}

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }

int Random::Range(int min, int max) {
    if (max < min) return min;
    return std::uniform_int_distribution<int>(min, max)(Generator());
}

float Random::Range(float min, float max) {
    // Written as a negation so that NaN bounds also return min, as equal ones do.
    if (!(max > min)) return min;
    return std::uniform_real_distribution<float>(min, max)(Generator());
}

LocalDateTime LocalTime::Now() {
    if (Source()) return Source()();
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    // std::tm counts years from 1900 and months from 0.
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
            parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

void LocalTime::SetSource(std::function<LocalDateTime()> source) { Source() = std::move(source); }

}  // namespace Engine
