// The reference digests of the triangulation tests, one per distinct expected result; the test
// and its fact suite include them. "0x" and 32 zero digits: not yet recorded, the check fails.
#pragma once

#include "VUZ/vuz_test/TransformationReferences.h"

namespace vuz_refs::triangulation {

// Creation, integrity and healing, error statistics, extraction, merges and flags.
// 13460 points, 26880 triangles.
inline constexpr char kCreateFromCurveAndRadii[] = "0x91657be0ea9509e71c34397940d9a6e2";
inline constexpr char kCreateFromOrigAndOffset[] = "0x04b0ce3594fd3d8f06ec1f2401eee127"; // 4738 points, 9472 triangles
inline constexpr char kMakeBasicCone[] = "0x27812707f850f85a50885a19e8c5d7a7";           // 602 points, 1200 triangles
inline constexpr char kMakeBasicCopy[] = "0x4a2f04d76e30b4e1ced9c2e3aa49f67d";           // 602 points, 1200 triangles
inline constexpr char kComputePointsPerUnitArea[] =
    "0x90abc847d8ee3560cef8fb41ca41c207"; // two floats, areas summed in double
inline constexpr char kCreateFromPointsAndIndices[] = "0xac032a8cc9121a0202225394124e0197"; // 100 points, 162 triangles
inline constexpr char kCreateUsingAnchorPoints[] = "0x251bbd4592a5a026e6e28b06420f433f"; // 753 points, 1062 triangles
inline constexpr char kHeal_000[] = "0xa7026934f98fd65a397bed6544aba833";                // 10 points, 12 triangles
inline constexpr char kHeal_001[] = "0xf66e50e823ae35435bf173011bb5670c";                // 19 points, 24 triangles
inline constexpr char kErrorStats[] = "0xbe57227a323460793676bf60d49b475b";              // 98 points, 192 triangles
// The untouched sphere of radius 5 about the origin, five splits.
inline constexpr char kSphere5[] = "0xf5f3b1b0bb6fc5ac4dcff567e6bee048";               // 4098 points, 8192 triangles
inline constexpr char kExtractNeighborPoints[] = "0x6b10885fb0cbd50219ff19d2cab275c6"; // one section
inline constexpr char kOrderedCrossSection_000[] = "0xaf032344ae2c7d3d12b6002ffac06175";
inline constexpr char kOrderedCrossSection_001[] = "0x2eaf665f482dc0e5e0198d7d654c7870";
inline constexpr char kMergeBasic[] = "0x8449e170cc848afd04d581216ce895f8";     // 1089 points, 2048 triangles
inline constexpr char kMergeOrdered[] = "0xa8b603fbc2e632a4852ff0c4a1789249";   // 81 points, 128 triangles
inline constexpr char kMergeParts_000[] = "0x7979fe369d8ffea5771538abd5f876ab"; // 4098 points, 8192 triangles
// Triangles or their corner points fed to the part merger give one mesh.
inline constexpr char kMergeParts_001_002[] = "0xbc8c46bf9b4ff079e70c2e1fd033c371"; // 4098 points, 8192 triangles
inline constexpr char kExtractFlaggedTris[] = "0xf66cb099f04c7a677a0ad6e82cf569c3"; // 95 points, 126 triangles
inline constexpr char kFlagEdgeTriangles[] = "0xd86f87b3508ba14fa11a21e1c02d684f";  // 100 points, 162 triangles
// 22 points, 20 triangles.
inline constexpr char kFlagLargeAspectRatioTriangles[] = "0x24b035e140a9a9963bb7d06683803cc8";
// 4098 points, 8192 triangles.
inline constexpr char kFlagTrianglesInProximityOfCurve[] = "0xcb4eca51fdadf54914e403836d4e94d0";
inline constexpr char kFlagInXYRegion[] = "0x7ee8e4df43893e3279a7c07760bfdabf"; // 4098 points, 8192 triangles
inline constexpr char kFlagInYZRegion[] = "0x59d4506697a36be70752eec27c39fa16"; // 4098 points, 8192 triangles
inline constexpr char kFlagInXZRegion[] = "0xa9c8639fc637e80ee14d3ea06e88d2e4"; // 4098 points, 8192 triangles
// 4098 points, 8192 triangles.
inline constexpr char kFlagTrianglesOppositeVector[] = "0x6e01786d89f49fb4b5a40bd2d314c2a2";
inline constexpr char kFlipFlagsUpper[] = "0x38cea3b390cbf124f09d0f6039e3faff"; // 2113 points, 4096 triangles
inline constexpr char kFlipFlagsLower[] = "0xd65ac032ef56891f73d5ce3d565ae4e3"; // 2113 points, 4096 triangles
// Open edges.
inline constexpr char kIsEdgePoints[] = "0x72d07bbd20e24e3a713e4538be756097";
inline constexpr char kIsEdgePointsOfRegion[] = "0x48fc0430bd58bfcf33ee743b507c6f3c";
inline constexpr char kIsTriangleOnEdgeGrid[] = "0x91a7185f688c79531af3146988f1d4d4";
inline constexpr char kIsTriangleOnEdgeRegion0[] = "0xa4b7a371f90e7aa98fdb29d43cd2714e";
inline constexpr char kIsTriangleOnEdgeRegion1[] = "0xcefd3274e41c2129054cd81d4ba97e24";
inline constexpr char kMarkEdgeTrianglesRegion0[] = "0xac8b7ccb2b330f08073c3a5327fc07a4";
inline constexpr char kMarkEdgeTrianglesRegion1[] = "0xfe0303915aef9767053eeac8ce21b96a";
// Types and segmentation.
inline constexpr char kFloodFillColour[] = "0x680fae694d5f4cce9ecf799ba2c86b8d";
inline constexpr char kMoveVerticesOriginal[] = "0x4789d9b350ea600a50973bf328b91933";
inline constexpr char kMoveVerticesProcessed[] = "0x93e181237eb7c420f4bf67ad09ff74d5";
inline constexpr char kSegmentByCurvature1[] = "0x4a01f3204041e3d665d3561539c0bdcf";
inline constexpr char kSegmentByCurvature2[] = "0x4e433ab773da2bda0c766755e31a2ebd";
inline constexpr char kSegmentByCurvature3[] = "0x5b9da2f571774a8a407991c54897c796";
inline constexpr char kSegmentByCurvature4[] = "0x560c23f15b187b1a378f040661915385";
inline constexpr char kSegmentByCurvature5[] = "0x4f065a6581b8c8c5cf2b728f389c4ddd";
inline constexpr char kSegmentConnectedRegions1[] = "0x925f38dcc21fc495e3b20bf81233b268";
inline constexpr char kSegmentConnectedRegions2[] = "0x6b4384fb383d0399314a06f9dfbd401f";
inline constexpr char kSegmentTypeRegions_000_1[] = "0xb05270a5345adfb8414e127bdb7edfdf";
inline constexpr char kSegmentTypeRegions_000_2[] = "0x430cc35f4f4e3007417fad878f2e884b";
inline constexpr char kSegmentTypeRegions_001_1[] = "0x3bcb6c40b8a9abc31ce6193e708a9f55";
inline constexpr char kSegmentTypeRegions_001_2[] = "0x23ca8ddce5dceae55fb3b83cb0eb225d";
inline constexpr char kSegmentTypeRegions_001_3[] = "0x9bd94a890a8e415b2877c34c1938288c";
inline constexpr char kSetTypeForRange1[] = "0x49a4bb0ad1d9f8ccb58c93fafd0bef48";
inline constexpr char kSetTypeForRange3[] = "0x9fec69e947f0394f81b0fa827c8d27b2";
inline constexpr char kSetTypeForRange5[] = "0xc44d5906e541194f4f9bc23f71e366bc";
// Layer removal.
inline constexpr char kRemoveLayersTorus[] = "0x93b4712111020832343e413f4dc11786";
inline constexpr char kRemoveLayersRemoved[] = "0x465a50b2ca1869dfa11cfecd3cc505b1";
inline constexpr char kRemoveLayersPoints[] = "0xc2b2bf61d4cae1d740decf57f7f4ba54";
// Measures and construction.
inline constexpr char kComputeReentrant[] = "0x510941cdfe03f3d23a28aab33dd0cd07"; // 5638 points, 11272 triangles
inline constexpr char kCreateFromExtrudedProfile[] = "0xaf70351581504554dcd1077eb6bd8387"; // 900 points, 1682 triangles
// 14287 points, 28307 triangles.
inline constexpr char kCreateFromRevolvedProfile[] = "0x30c4c1db396589629dafd901814650d3";
inline constexpr char kRegularSolidSphere[] = "0xb025dac1923b1b101e714322917d8dcc";   // 4098 points, 8192 triangles
inline constexpr char kRegularSolidCuboid[] = "0xb62d01bd4e19de884f719e1c55cecd10";   // 6146 points, 12288 triangles
inline constexpr char kRegularSolidCircle[] = "0x2e3d9a2d42993d2417a3241379e72a1a";   // 331 points, 600 triangles
inline constexpr char kRegularSolidCone[] = "0xff963c485273f0bc881cea4023386127";     // 602 points, 1200 triangles
inline constexpr char kRegularSolidTorus[] = "0xddd80615d45867abd0413235e9a63fc1";    // 500 points, 1000 triangles
inline constexpr char kRegularSolidCylinder[] = "0x00d36166bb9230c72e31ab513d12e13e"; // 1202 points, 2400 triangles
// 4098 points, 8192 triangles.
inline constexpr char kCreateUsingOffsetFromTris[] = "0x13f70fdb84511ca5b1d94a51368febd0";
// Error values and extraction.
inline constexpr char kErrorFromCylinder[] = "0x3c50849a35be3a9c78c656cd29beb3d3";      // 4098 points, 8192 triangles
inline constexpr char kErrorFromPoint[] = "0xd0d0b40e4170cb502823dc2943ec6d27";         // 4098 points, 8192 triangles
inline constexpr char kErrorFromSurface[] = "0x9c05e1a8a0558f6d89487519c8f41a19";       // 400 points, 722 triangles
inline constexpr char kErrorFromTriangulation[] = "0xe628a6378605c2c0e4df9ef102542a93"; // 45 points, 64 triangles
inline constexpr char kErrorFromLine[] = "0x301f3ff9f0c3e20c95c4e7004ae3712f";          // 100 points, 162 triangles
inline constexpr char kErrorFromVecPla[] = "0xb9b1a6beed5c18d3efc14f17ed76ccbd";        // 100 points, 162 triangles
inline constexpr char kErrorFromVecSph[] = "0x4747ac5003354756be46f570dc7a7977";        // 100 points, 162 triangles
inline constexpr char kExtractCMass[] = "0x03d6575f0d9e63e4a5595ba2115d0415";           // one point
inline constexpr char kExtractCylindricalCrossSection[] = "0xcf599ce3b063869d2282563280601819";
inline constexpr char kExtractEdgePoints[] = "0x625cfceefdcdbb46b88b90ddb6190380"; // 42 points
inline constexpr char kExtractEdges[] = "0xac0e60ef144e547695249121253d3e14";      // 42 two-point sections
inline constexpr char kExtractOrderedSingleEdge[] = "0x1d6a674a8fa30aadf0f3ebae0bcda920";
inline constexpr char kExtractPointMesh[] = "0xd77669e4e29e8f5b0e2e3fb8ca0cd352";
inline constexpr char kExtractPointSet[] = "0x8be22e277a7940f0f40b2d0393b33867"; // 112 points
// Normals and proximity; the unified sphere is kSphere5.
inline constexpr char kCalcSmoothNormals[] = "0x8c8c92d93e12ee951975f0b686f93240";
inline constexpr char kFindClosestTriRest[] = "0xc3ffcf2a692fb1121759eb918f57024f";
inline constexpr char kFindClosestTriClosest[] = "0x3ddd92b45addf409071abc43eef9da66";
inline constexpr char kGetNormalInProximity[] = "0x5714177cd2ac2b9bd6abaffe9178fe58";
inline constexpr char kSmoothingAll[] = "0x91d133ec0276028c42d99c27029c30e4";
inline constexpr char kSmoothingEdgesKept[] = "0x38054e75650a82ca3d57b8f6668eb659";
inline constexpr char kSmoothingByType[] = "0xd525a27da2b77ed9d8e9a49f6f8cb90e";
// Hole filling.
inline constexpr char kFillSmallHoles[] = "0xa1a5a052f1a3879f80d6107baab5c64d";
inline constexpr char kFillHoleWidened[] = "0xbf11be2250407a37986be3b567ca12b7";
inline constexpr char kFillHoleNoSmoothing[] = "0x521eaa28996918b8e67f1130dc156ece";
inline constexpr char kFillHoleSmoothing[] = "0xbdbbb49bca41c0119c3e88de3a4d7069";
// Vertex subsets, offsets, projections, registration and removal.
inline constexpr char kVertexSubset1[] = "0x78de640e295076f3aa9d5a8606358026";            // 32 points
inline constexpr char kVertexSubset2[] = "0x912312e92f66d25e0727402550cd3748";            // 10 points
inline constexpr char kOffset[] = "0x13f70fdb84511ca5b1d94a51368febd0";                   // 4098 points, 8192 triangles
inline constexpr char kProjectAndOffset[] = "0x46cf801d2ff19f480dc7537deac26161";         // 4098 points, 8192 triangles
inline constexpr char kProjectBack[] = "0xe262fbd84fc3e94174f9ad7311871d9e";              // 112 points, 180 triangles
inline constexpr char kProjectEdgePointsToPlane[] = "0x99ef9f04b0799c937672401769e2d83d"; // 112 points, 180 triangles
inline constexpr char kProjectOut[] = "0x2c6b3945cd99e81033128ecbf1d52563";               // 112 points, 180 triangles
inline constexpr char kProjectToTriangulation[] = "0xd4f64329831e5adf4cb1d8b9216e93be";   // 2066 points, 4128 triangles
inline constexpr char kRegisterAfter[] = "0x9fa4606798de054581b2c05bb9c0dfbb";            // 100 points, 162 triangles
inline constexpr char kRegisterTarget[] = "0x54de42c49ab166fd2aa4d444cff68a75";           // 100 points, 162 triangles
inline constexpr char kRegisterBefore[] = "0xe62ba682c37fb886d8a1e2076644d0fa";           // 100 points, 162 triangles
inline constexpr char kRemoveLargeTris[] = "0x7730eb78209d137960b6998af9fe5af5";          // 91 points, 132 triangles
inline constexpr char kRemoveReentrant[] = "0xe0c097b7e7ac41d6096c1412819512a3"; // 5638 points, 11272 triangles
// Segmentation, smoothing, stitching, point exchange and construction. The clipping passes in
// their order: the cutter, the planes y = 0 and x = 0, the cylinder; the first result, then the second.
inline constexpr char kClipCutterFirst[] = "0xc539e8ec256984de27593a6ced52f556";          // 350 points, 499 triangles
inline constexpr char kClipCutterSecond[] = "0xa67ca0528807817041e77c14d5687283";         // 352 points, 501 triangles
inline constexpr char kClipPlaneYFirst[] = "0xbe1442a07f906e1ef9cb0365a6d82977";          // 270 points, 500 triangles
inline constexpr char kClipPlaneYSecond[] = "0x2dafb2ff03ccda50ba62961937c13aa6";         // 270 points, 500 triangles
inline constexpr char kClipPlaneXFirst[] = "0x937b97799fd807db85edcb99453a8cb0";          // 260 points, 500 triangles
inline constexpr char kClipPlaneXSecond[] = "0x92e551f7adfe748d4763f494a141925e";         // 260 points, 500 triangles
inline constexpr char kClipCylinderFirst[] = "0xc5b2ecc601a27d6de1018849bd3f393a";        // 350 points, 500 triangles
inline constexpr char kClipCylinderSecond[] = "0x6e13fe851e68a70aaf954a272aea1a5e";       // 350 points, 500 triangles
inline constexpr char kSegmentByCylinderInside[] = "0xf21453dfbd60cf06144c8a0568bc47ac";  // 562 points, 952 triangles
inline constexpr char kSegmentByCylinderOutside[] = "0x7f1b9480b71ee75c6ccccef61692ca43"; // 3872 points, 7576 triangles
inline constexpr char kSegmentedLower[] = "0x2819f31368f425eb9d188b45b749519f";           // 435 points, 810 triangles
inline constexpr char kSegmentedUpper[] = "0x346d80ac41d1ec8742ef7634ce78a572";           // 435 points, 810 triangles
inline constexpr char kSegmentedClosedLower[] = "0x56e3448691701755a958a675bad4d12f";     // 500 points, 898 triangles
inline constexpr char kSegmentedClosedUpper[] = "0x045c43313a808f33357891ab737c5c08";     // 500 points, 898 triangles
inline constexpr char kSegmentedLowerClosed[] = "0x0cfbdbf173e27b72b3f780f5785c92e9";     // 435 points, 866 triangles
inline constexpr char kSegmentedUpperClosed[] = "0x09cb7d793aeff374b0d572c7330dbfa6";     // 435 points, 866 triangles
inline constexpr char kTrianglesAboveErrorValue[] = "0xff13e3964d9d2c4d2cecde392ef6d097"; // 86 points, 138 triangles
inline constexpr char kTrianglesBelowErrorValue[] = "0xf84b64616258e802e9d5fa9248952e4c"; // 32 points, 24 triangles
inline constexpr char kPointsToTriangleLines[] = "0xf6f2c459246e8bd93a11cfa9d5cff80e";    // 486 lines
inline constexpr char kSmoothedUsingRecursionDepth[] = "0xe24bdf921ee83b7193b1e1eff2743179"; // 98 points, 192 triangles
// 98 points, 192 triangles.
inline constexpr char kSmoothedUsingOnlyRecursionDepth[] = "0x1b77830d132c0a1a5a6496d5021f3cbe";
// 2304 points, 4604 triangles.
inline constexpr char kIntersectionTriangulation[] = "0x0beab8838b98c4a557388bb4c833b61a";
inline constexpr char kUnionTriangulation[] = "0x9237fbe7757954321f67695fdf19d94d"; // 6468 points, 12932 triangles
inline constexpr char kSwapPoints[] = "0xe5528c783ad1c91514cc59706f2acf6f";         // 100 points, 162 triangles
inline constexpr char kRegularPointSet[] = "0x8b35c22e7ea702fdda8f9d4647a70a09";    // 5 sections of 20 points
inline constexpr char kTriangulatedMesh[] = "0x448fa88b087468fd2d929ed03dce61c2";   // 100 points, 152 triangles
inline constexpr char kTrisAndOffset[] = "0xe1ca0879cf40cfcd00ff28cda6271eca";      // 9074 points, 17878 triangles
inline constexpr char kTrisLevelSet[] = "0xd42217d31ea172f73d24c8aa725b99a9";       // 24084 points, 47768 triangles
// The transformation test, by operation.
VUZ_TRANSFORMATION_REFERENCES(transformation::kTriangulation);

} // namespace vuz_refs::triangulation
