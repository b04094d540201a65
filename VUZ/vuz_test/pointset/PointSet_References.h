// The reference digests of the point-set tests, one per distinct expected result; the test
// and its fact suite include them. "0x" and 32 zero digits: not yet recorded, the check fails.
#pragma once

namespace vuz_refs::pointset {

inline constexpr char kTransformTransform[] = "0x55f2c2e8f69bf967550b2f4cc80d4035";
inline constexpr char kTransformRotateAngles[] = "0x65adde0192ce87fb83347fba7b263d5a";
inline constexpr char kTransformRotate[] = "0xc9acacd86307dc56077c45495b8b8f2f";
inline constexpr char kTransformRotateX[] = "0x131741b590a2d19a583c6fdee45a44ef";
inline constexpr char kTransformRotateY[] = "0xb5093a72bf6656974a0b640d9f9b7f91";
inline constexpr char kTransformRotateZ[] = "0x92e50eba350a2abb1bddd6be1ad2c4b0";
inline constexpr char kTransformRotateAboutFromTo[] = "0xb58fe2b661e7a8ddbe3e391f788c105e";
inline constexpr char kTransformScale[] = "0x0e4a78aaae4cc2913bb8f7a6f848536d";
inline constexpr char kTransformScaleFactors[] = "0x8f45c35ea48ca752a405468aae8386fb";
inline constexpr char kTransformScaleX[] = "0xee32d5e0477c712d434723f7bed0d0f5";
inline constexpr char kTransformScaleY[] = "0x77602b7c120b5746af2e4d794262a068";
inline constexpr char kTransformScaleZ[] = "0x88662249735a7a8f3577896607442ad2";
inline constexpr char kTransformTranslate[] = "0xe23d14961cb29532429c69c99a668677";
inline constexpr char kTransformTranslatePoint[] = "0x72b6182db25204818eb26cecff051c41";
inline constexpr char kTransformTranslateX[] = "0x20646455809d8c017f0ec1c815cab90d";
inline constexpr char kTransformTranslateY[] = "0xded8de0d1558348c735e66b4828b5647";
inline constexpr char kTransformTranslateZ[] = "0xb5e210f3a97ccd31d9babbbf06872575";
inline constexpr char kTransformMirrorX[] = "0xd7db7e7d65e767cc6787cbb8f55a5e55";
inline constexpr char kTransformMirrorY[] = "0xc131f7c75ee79d213cebdb2eaee9e9c9";
inline constexpr char kTransformMirrorZ[] = "0xe639bd968ec600535c976c7bdb4a9bed";
// The transformation test, by operation: turning 45 about +x through the origin is RotateX(45).
inline constexpr const char* kTransformations[21] = {
    kTransformTransform,
    kTransformRotateAngles,
    kTransformRotate,
    kTransformRotateX,
    kTransformRotateY,
    kTransformRotateZ,
    kTransformRotateX,
    kTransformRotateAboutFromTo,
    kTransformScale,
    kTransformScaleFactors,
    kTransformScaleX,
    kTransformScaleY,
    kTransformScaleZ,
    kTransformTranslate,
    kTransformTranslatePoint,
    kTransformTranslateX,
    kTransformTranslateY,
    kTransformTranslateZ,
    kTransformMirrorX,
    kTransformMirrorY,
    kTransformMirrorZ,
};

} // namespace vuz_refs::pointset
