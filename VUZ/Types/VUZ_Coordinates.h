// The accessors of one coordinate (or component) of a value class: get_N and set_N, the setter
// handing back the value stored. Two forms, by what a store must do beside storing: announce
// itself through the class's own Notify(), or first have the value checked by the class's own
// VerifyValueLimits.
#pragma once

#define VUZ_NOTIFIED_COORDINATE(T, N) \
    T get_##N() const { return N; }   \
    T set_##N(T value)                \
    {                                 \
        N = value;                    \
        Notify();                     \
        return N;                     \
    }

#define VUZ_CHECKED_COORDINATE(T, N) \
    T get_##N() const { return N; }  \
    T set_##N(T value)               \
    {                                \
        VerifyValueLimits(value);    \
        N = value;                   \
        return N;                    \
    }
