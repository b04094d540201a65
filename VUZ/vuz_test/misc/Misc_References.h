// The reference digests of the miscellaneous tests, one per distinct expected result; the test and
// its fact suite include them. "0x" and 32 zero digits: not yet recorded, the check fails.
#pragma once

namespace vuz_refs::misc {

// Keeps the expected digests as text, "0x" and 32 lowercase hexadecimal digits, which a test hands
// to CheckMD5CRC or CheckTestResult together with what it computed. The constants are inline, so
// several sources can include them and share one definition. A digest tells only that a result
// changed, not where, so the test's input and the order in which it builds its result belong to
// the value here. This first one serves two tests because the stack test pushes the words from the
// last and so pops the same sentence.
inline constexpr char kQueueTest_000[] = "0xc209d9e41cfbd090adff68a0d0cb22df"; // and VUZ_StackTest_000
// Belongs to a point set with one section for each i, holding the points (i, 0, 0) to (i, 19, 0):
// 400 points.
inline constexpr char kArrayTest_002[] = "0xb7b711e47e5aa908463121dd56486feb";
// Taken when 200 objects are left in the pool, all with the value (1, 1, 1); the 101 objects of
// value (2, 2, 2) have been given back by then.
inline constexpr char kSingleObjectsTest_000[] = "0x387dbbca6cf1dc96c5028390dc0a9d2b";
inline constexpr char kTimeTest_000[] = "0x70377764d36c922187142b21f564ff6c";
inline constexpr char kVectorArraySearch_000[] = "0x7c41dedda3fe2d730a483b0aa5a7e7c9";
// Compared with the array's own GetCRC, so it stands for the doubles and not for a point set or a
// text.
inline constexpr char kInterpolateTest_000[] = "0xed67918b8cc18c9a78a98435a19111b4";
inline constexpr char kStringFox[] = "0xd5d1ad77d52312f473ca2f5835b35c6a";
inline constexpr char kStringRemoved[] = "0xa61f32b540498689b3ae6b780ae9b212";
inline constexpr char kStringRed[] = "0x27dd06e26ddac3d076bf2190dffe3c20";
inline constexpr char kStringGrumpy[] = "0x76e6701c250fe5a3c4a2498e6952c695";
inline constexpr char kStringPiglet[] = "0xc43a93df01229ff10107fae56aaa5580";
inline constexpr char kStringArticle[] = "0x7d54a3c79cb253d2994413dc2164a4a5";
inline constexpr char kStringQuicker[] = "0x98b50d3026ef315ae704e48ab6f3d734";
inline constexpr char kStringPig[] = "0x5fc9bdd3eb16d87ca2370c4bc9c416c2";
inline constexpr char kStringClassPath[] = "0xb8b0f5932beb809f08e9dcb5cdae8d5d";
inline constexpr char kStringSpace[] = "0x39bf07583747c64a677b8975fc93e6f9";
inline constexpr char kStringSpaceKept[] = "0xab9314ce8091ab298806ff69cdd4ec2f";
inline constexpr char kStringClassPathKept[] = "0x6499a2ddfdbe11ac638a4eac863cbfd3";
inline constexpr char kStringAfterFirst[] = "0xe56b76e9716726eb17fc87e35cd47e93";
inline constexpr char kStringAfterFirstKept[] = "0x535b05de16490bbbeb4d974082b8b387";
inline constexpr char kStringFunction[] = "0x47bff2451ecf85b528b52385cecc677f";
inline constexpr char kStringFunctionKept[] = "0x9a7f7b7afc6bd72ba4fae9a9544c9057";
inline constexpr char kStringUpper[] = "0xb16d2cad03e3206233e0dfb930ed8549";
inline constexpr char kStringTrailingBlanks[] = "0xcb8182ac501333f6d10d2cfbbecdc1b9";
inline constexpr char kStringHello[] = "0xf85cdbe966119b342e746ae9d10d8a19";
inline constexpr char kStringFormatted[] = "0x034e911098bf5a4ad58629717cbe2621";
inline constexpr char kStringInteger[] = "0x736b930861cadee84ae8964d6666cdac";
inline constexpr char kStringDouble[] = "0xf1bbcdc00008a2633f18f1807847b506";
inline constexpr char kStringOne[] = "0x295d7cf91bfb1b9487b0da2f82ab0649";
inline constexpr char kStringTwo[] = "0x15f7a9b8d54fb6db83776ec5610a82c6";
inline constexpr char kStringThree[] = "0x34d3d635a2e9aa674bcbdce37878026b";
inline constexpr char kAngleStartingVector[] = "0xea5f2da59d3290c041596b91b31e06bb";
inline constexpr char kAngleEndVector1[] = "0xbbdd55710aa879d06a8061941906238b";
inline constexpr char kAngleEndVector2[] = "0x7ccf4a79dc0747b1a487ee6a253f3ed9";
inline constexpr char kAngleEndVector3[] = "0x6ab342f4614760c92054e182f19e9d9e";
inline constexpr char kAngleEndVector4[] = "0x1ee631e8315371e9858ceab141fc1dd9";
inline constexpr char kAngleOrthogonalPlaneNormal[] = "0x045231a84982af2fe180f2476a16c3d9";
inline constexpr char kAngleAngledPlaneNormal[] = "0x2242f264c11065da604a9176dcd65b98";
inline constexpr char kDistPointToTri_First[] = "0x3cb9a54728b53179869341aa36f22825";
inline constexpr char kDistPointToTri_Second[] = "0xa8d2400b3d5db1c1e01cf2f65b8a0e5c";
// The point set holds the end points in call order: two from the first triangle against the third,
// then two from the second against the third.
inline constexpr char kTriTriIntersect_000[] = "0xc42b64a5c91b03ef69a39ba9ca1de41e";

} // namespace vuz_refs::misc
