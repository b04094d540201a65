// The names a built-in row reports its checks under, made once from the row's name so that a row
// copied from a sibling cannot keep the sibling's: test "<class>::<row>" and file
// "vuz_test\<folder>\<prefix><row>", as the reference texts write them.
#pragma once

#define VUZ_TEST_ROW_NAMES(cls, folder, prefix, row)          \
    [[maybe_unused]] const char* const test = #cls "::" #row; \
    [[maybe_unused]] const char* const file = "vuz_test\\" #folder "\\" #prefix #row
