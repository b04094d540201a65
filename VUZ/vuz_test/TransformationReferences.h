// The reference tables of the transformation test, one per entity kind. A kind's table holds its
// 20 distinct digests in the order of the operations of ApplyTransformation, four a row:
//   Transform, RotateAngles, Rotate, RotateX / RotateY, RotateZ, RotateAboutFromTo, Scale /
//   ScaleFactors, ScaleX, ScaleY, ScaleZ / Translate, TranslatePoint, TranslateX, TranslateY /
//   TranslateZ, MirrorX, MirrorY, MirrorZ
// VUZ_TRANSFORMATION_REFERENCES, written inside a kind's references namespace, turns its table into
// kTransformations[k], the reference of operation k. Turning 45 about +x through the origin is
// RotateX(45), so operations 3 and 6 share one reference.
#pragma once

namespace vuz_refs::transformation {

// The line sets.
inline constexpr const char* kLineSet[20] = {
    "0x44df1d6e34c74e4c68cc24700ff9e2ae", "0xbf18f3f91821d4a52f21874b9822864b", "0x8916b1b3636d1c44a70def368947b285",
    "0xeb67b83ae6b865e5aa0315533f83895a", "0x4fdac8865081202ebd56bf5018e2029a", "0x782cb1290f48e5f8c796493334583b4a",
    "0x319578f58ff2212a0905fd633a81b4ec", "0x8ee23883853537072407af08b3c32a2f", "0x5e6fab90cd6863e755986ab97138311d",
    "0xa414de5bf128bf9bcb04f546dbb5f7f4", "0x63265487f255aefd71d514037380d049", "0xc65848867c7538582d8a17c099e525f4",
    "0xcb778ac3fa93fc4a4e636bdc723e6101", "0x96aa4ab3922396f0a35e3c0d2e1148de", "0x151265c6100558b68e5dbe7b6b3ef8df",
    "0x772ebb99c8f8e70e4761db9c4b3b6b44", "0x233e1bc3e84d5b5f9c69fa3aafc857aa", "0xfa2ce76d3515bfbef0d7974e04d655d2",
    "0x434d9be4325dabca85d2d7e6ecfbdcc2", "0xfba28b7bf99fc19195e9c98ff8d90113",
};
// The NURBS curves.
inline constexpr const char* kNURBSCurve[20] = {
    "0x3491b15be4dabebb046e80c4e8ab63dd", "0xf1dce6ea6bb6d05c17f368dd69c6ae33", "0x28d650237c234ad087bd07dba3ac6def",
    "0xaa1b4247b398d541100a4c7b5c4efb5f", "0xbadfe4ba5c94f6a33d6fa77c5ff10c05", "0x4107e9964d4e30d84e91015e57e3ca39",
    "0xaaa8c9c52facc330af67801ae2a44a8f", "0x6673d6e13ecab344b70553889c8fa7d3", "0x6f729491251d1771ddcbe0716dc812cf",
    "0xfd8fe9c765af117f8be6bd06b481c693", "0x19484872f7d594c9c2b346be74228286", "0xd46fc25028bd13f097dfac3817f248b2",
    "0x9fd651c0c05b8f02c20ef3c34b68fb67", "0xd6744de7794c16a32eda4ef3b26795fc", "0x616a9e8d775407f7ca820a881a5f7011",
    "0x4017588c99f5567e529a7e311627baa4", "0xb3a1cc3a7e99d9c977e28c0005914b4c", "0xfa666e30ba66cf88d0f09cacd0ab455e",
    "0x5b7bc52845e0168da9dce90082503120", "0xb682ead9d26f7c666b8ace5403182c95",
};
// The NURBS surfaces.
inline constexpr const char* kNURBSSurface[20] = {
    "0x3e0bb6364b1ad6919efc28c84d767d82", "0x772d3e18e3e750b9d31c2196275ab133", "0x055055d56ddfe491527d2e8088e12e32",
    "0x80f0bb21b2a9fd427dfaf689097326f7", "0x06c4216f1436fd16841c0db40d7187d4", "0x9bc54ddc60954831145447f339efaabc",
    "0x55ac67d461b596db6a0dd12182670f94", "0x48e14a9c80214a318fe9c900a345f7dc", "0xac5cd466fe37977764d3a89e16067c70",
    "0x83096e255d8fa65586f16d6f7c60d675", "0x76582c477fd3e4e22fb990b5ef5e7e6d", "0xfa67fac2696d6629dda4e62a1c1e12a2",
    "0x34af1d18bf1f835be84d38629a8d04dd", "0x6676823567cad09c3a0cb578c75c0ace", "0x7a6a00478f0c5a13f551f68eae20cd6c",
    "0x32b3d61cd61c367d5da0f66637e7edc6", "0xac0e5e1008747545eeb5ef67047284cc", "0xb53426bace04c5362e29aed22afaf465",
    "0xe7ab479bb36f26e7cef1ab76ebe44907", "0x42a40eaaaa7fb294064bec409638e66a",
};
// The point sets.
inline constexpr const char* kPointSet[20] = {
    "0x55f2c2e8f69bf967550b2f4cc80d4035", "0x65adde0192ce87fb83347fba7b263d5a", "0xc9acacd86307dc56077c45495b8b8f2f",
    "0x131741b590a2d19a583c6fdee45a44ef", "0xb5093a72bf6656974a0b640d9f9b7f91", "0x92e50eba350a2abb1bddd6be1ad2c4b0",
    "0xb58fe2b661e7a8ddbe3e391f788c105e", "0x0e4a78aaae4cc2913bb8f7a6f848536d", "0x8f45c35ea48ca752a405468aae8386fb",
    "0xee32d5e0477c712d434723f7bed0d0f5", "0x77602b7c120b5746af2e4d794262a068", "0x88662249735a7a8f3577896607442ad2",
    "0xe23d14961cb29532429c69c99a668677", "0x72b6182db25204818eb26cecff051c41", "0x20646455809d8c017f0ec1c815cab90d",
    "0xded8de0d1558348c735e66b4828b5647", "0xb5e210f3a97ccd31d9babbbf06872575", "0xd7db7e7d65e767cc6787cbb8f55a5e55",
    "0xc131f7c75ee79d213cebdb2eaee9e9c9", "0xe639bd968ec600535c976c7bdb4a9bed",
};
// The triangulations.
inline constexpr const char* kTriangulation[20] = {
    "0x1bbaad3025f0915597f164a593b762a4", "0x13c63e6a63daff71cc9f056d25ff16d2", "0xe7dff92741463dad8149ae34834ee4de",
    "0xf08b7ce8b3fe0fb0a0ea939cb11ed030", "0xc4d0ca2795a41b54f5d4212c16a0f616", "0x68d890ef1ab1b5a8b9ec03eb439b47a8",
    "0x48de3ad4b34df8e918bfd3f9eada8646", "0xa28411b273241cfcfe766e48a1a5dd6c", "0x565559234d681178b9b856266c5023bb",
    "0x1e543fc7a18d04d6b797f1b10c75d518", "0x5cc2ff56e5b864c9b3572512ff5e5bf0", "0x021d4a5a37b87c4c3621995616271c2b",
    "0x2f83b4bfda4df974ac01c56c929bd675", "0x55135ff97bbe7249028f8f4d38bf7e84", "0x452939d2ac8f8ca89d1a94c15519ee57",
    "0x245166d55d2e0467f9d7ac8d9d32517d", "0x98a34953e4aaab748ac821e4daa72f38", "0xfc736e46f816c0aa3a1356a07a278170",
    "0x88927c4cfc7d2105092a7218f537c9fd", "0x3ecc8e79d0006a70d747154b5382ae56",
};
// The vectors.
// The float forms of the angles and factors give the double forms' results.
inline constexpr const char* kVector[20] = {
    "0xbff20e4848bb9c6a85f9fe66a2de9898", "0xc32e3bcae628900496c69512eb6d10ff", "0xc32e3bcae628900496c69512eb6d10ff",
    "0x78fc82695cd38f0b6b5bafa07791463e", "0xd29395c5f8aace62a74f626f7949b5ad", "0x3e0f0a44ed7dfd2a4ce19b5a4df4ce17",
    "0xb83c77b2a8a25bf3b54b790a37235ddd", "0x710f931ae4d491da5fd7be1993801a3f", "0x710f931ae4d491da5fd7be1993801a3f",
    "0xc1fcb36163f232a1d905916169bd4876", "0xc16e46c58db29d42b9262068093ffa32", "0x5ece40ae1fc096db337120d9cfcb38a8",
    "0xf54e38ee5a2a0b863363fcb7dc501f1f", "0xbe593ce3c98d9fa84c72fdcb57c0291e", "0x1633efe84f047aff2c336b3d1cf42697",
    "0x8a20a5a29af40e9732032289e87f2615", "0x5854585807d2d76f837c46eee6c02567", "0xd975ecf23e10c8b87144a5203a6bc122",
    "0xa6380963338c45b37e031634fa8d148b", "0x8a9d49f50452f7fcfb2164370887506c",
};

} // namespace vuz_refs::transformation

// Because entry 6 reuses table[3], every later operation k reads table[k - 1]: operation 8 takes
// table[7] and operation 20 takes table[19]. Changing table[3] therefore changes what two
// operations are checked against. The array must keep exactly 21 entries, since
// RunTransformationTests takes a reference to an array of kTransformationCount pointers and
// another length would not compile. The macro defines a fixed name, so it can be used once per
// namespace, and the table passed in must be constexpr. It ends without a semicolon, which the
// place of use supplies.
#define VUZ_TRANSFORMATION_REFERENCES(table)                                         \
    inline constexpr const char* kTransformations[21] = {                            \
        table[0],  table[1],  table[2],  table[3],  table[4],  table[5],  table[3],  \
        table[6],  table[7],  table[8],  table[9],  table[10], table[11], table[12], \
        table[13], table[14], table[15], table[16], table[17], table[18], table[19], \
    }
