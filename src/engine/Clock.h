#pragma once
// Injectable sources of time and chance. The scene advances `Clock`; a test or a
// replay steps exact frames with a fixed frame time and a seeded generator.

#include <cstdint>
#include <functional>
#include <random>

namespace Engine {

// Frame time of the frame being run; read anywhere, written by `Scene::Step`.
struct Clock {
    static inline float deltaTime = 0;
    static inline double time = 0;  // seconds since the scene began
    static inline std::int64_t frameCount = 0;
};

class Random {
public:
    static void Seed(std::uint32_t seed);
    // Uniform integer in [min, max], both included (max < min gives min).
    static int Range(int min, int max);
    // Uniform float in [min, max).
    static float Range(float min, float max);
    static std::mt19937& Generator();
};

struct LocalDateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class LocalTime {
public:
    static LocalDateTime Now();
    // Replaces the source (tests); an empty function restores the system clock.
    static void SetSource(std::function<LocalDateTime()> source);
};

}  // namespace Engine
