// Element-type names as the location texts write them (the reference compiler's spelling):
// "long", "short", "void *", "class VUZ::CPoint3f", "struct VUZ::CSelectionList::info_struct",
// "class VUZ::CSingleObjects_Chunk<class VUZ::CHalfEdge> *".
//
//   VUZ::TypeName<T>::Get()  -> const char*, valid for the life of the process.
//
// Fundamental types, pointers and const are built in. A class or structure declares its name once,
// at namespace scope, right after its definition (outside any namespace):
//   VUZ_DECLARE_TYPE_NAME(VUZ::CPoint3f, "class VUZ::CPoint3f")
//   VUZ_DECLARE_TYPE_NAME(VUZ::CSelectionList::info_struct, "struct VUZ::CSelectionList::info_struct")
// A class template declares its family with VUZ_DECLARE_TEMPLATE_TYPE_NAME (one type parameter):
//   VUZ_DECLARE_TEMPLATE_TYPE_NAME(VUZ::CSingleObjects_Chunk, "class VUZ::CSingleObjects_Chunk")
// which yields "class VUZ::CSingleObjects_Chunk<struct VUZ::EdgeNode>" (a blank before an inner '>').
// A type without a declaration falls back to "class " + its demangled name.
#pragma once

#include <string>
#include <typeinfo>

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

namespace detail {
// "class X" for an undeclared class type (demangled typeid name); kept out of line.
VUZ_API const char* FallbackTypeName(const char* mangled);
// outer + "<" + inner + ">" with a blank before the closing '>' when inner ends with '>'.
VUZ_API std::string TemplateTypeName(const char* outer, const char* inner);
} // namespace detail

template <class T>
struct TypeName {
    static const char* Get() { return detail::FallbackTypeName(typeid(T).name()); }
};

#define VUZ_DECLARE_TYPE_NAME(Type, Text)                   \
    template <>                                             \
    struct VUZ::TypeName<Type> {                            \
        static constexpr const char* Get() { return Text; } \
    };

#define VUZ_DECLARE_TEMPLATE_TYPE_NAME(Template, Text)                                                     \
    template <class U>                                                                                     \
    struct VUZ::TypeName<Template<U>> {                                                                    \
        static const char* Get()                                                                           \
        {                                                                                                  \
            static const std::string s = ::VUZ::detail::TemplateTypeName(Text, ::VUZ::TypeName<U>::Get()); \
            return s.c_str();                                                                              \
        }                                                                                                  \
    };

template <class T>
struct TypeName<T*> {
    static const char* Get()
    {
        static const std::string s = [] {
            std::string name = TypeName<T>::Get();
            name += " *";
            return name;
        }();
        return s.c_str();
    }
};

template <class T>
struct TypeName<const T> {
    static const char* Get()
    {
        static const std::string s = [] {
            std::string name = "const ";
            name += TypeName<T>::Get();
            return name;
        }();
        return s.c_str();
    }
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(void, "void")
VUZ_DECLARE_TYPE_NAME(bool, "bool")
VUZ_DECLARE_TYPE_NAME(char, "char")
VUZ_DECLARE_TYPE_NAME(signed char, "signed char")
VUZ_DECLARE_TYPE_NAME(unsigned char, "unsigned char")
VUZ_DECLARE_TYPE_NAME(wchar_t, "wchar_t")
VUZ_DECLARE_TYPE_NAME(short, "short")
VUZ_DECLARE_TYPE_NAME(unsigned short, "unsigned short")
VUZ_DECLARE_TYPE_NAME(int, "int")
VUZ_DECLARE_TYPE_NAME(unsigned int, "unsigned int")
VUZ_DECLARE_TYPE_NAME(long, "long")
VUZ_DECLARE_TYPE_NAME(unsigned long, "unsigned long")
VUZ_DECLARE_TYPE_NAME(long long, "__int64")
VUZ_DECLARE_TYPE_NAME(unsigned long long, "unsigned __int64")
VUZ_DECLARE_TYPE_NAME(float, "float")
VUZ_DECLARE_TYPE_NAME(double, "double")
VUZ_DECLARE_TYPE_NAME(long double, "long double")
