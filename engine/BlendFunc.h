#pragma once

namespace engine {

// How a picture is mixed with what is under it: source and destination factors, with the standard
// numeric values of the factors. Recorded only; nothing is blended here.
struct BlendFunc {
    static constexpr unsigned kZero = 0;
    static constexpr unsigned kOne = 1;
    static constexpr unsigned kSourceColor = 0x0300;
    static constexpr unsigned kOneMinusSourceColor = 0x0301;
    static constexpr unsigned kSourceAlpha = 0x0302;
    static constexpr unsigned kOneMinusSourceAlpha = 0x0303;
    static constexpr unsigned kDestinationAlpha = 0x0304;
    static constexpr unsigned kOneMinusDestinationAlpha = 0x0305;
    static constexpr unsigned kDestinationColor = 0x0306;
    static constexpr unsigned kOneMinusDestinationColor = 0x0307;

    unsigned source = kOne;
    unsigned destination = kOneMinusSourceAlpha;

    // Pictures with premultiplied alpha (the default).
    static BlendFunc premultiplied() { return { kOne, kOneMinusSourceAlpha }; }
    static BlendFunc straightAlpha() { return { kSourceAlpha, kOneMinusSourceAlpha }; }
    static BlendFunc additive() { return { kSourceAlpha, kOne }; }

    bool operator==(const BlendFunc& o) const { return source == o.source && destination == o.destination; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }
};

} // namespace engine
