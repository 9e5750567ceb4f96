// What every program written for the system's SDK carries besides the calls: the source-code
// annotations (empty here: they guide the SDK's code analysis, not the compiler), the unused-
// name macros, MAX_PATH, the compile-time check and field offsets, and the sized integer names.
#include "platform/winapi.h"  // alone, it brings the whole interface, with this part in its place
#ifndef DEVICE_WIN32_BASICS_H_
#define DEVICE_WIN32_BASICS_H_

// The cast to void counts as a use of P, which quiets the unused-name warning; for a plain
// variable it generates no code and leaves the value unchanged.
#define UNREFERENCED_PARAMETER(P) ((void)(P))
#define DBG_UNREFERENCED_PARAMETER(P) ((void)(P))
#define DBG_UNREFERENCED_LOCAL_VARIABLE(V) ((void)(V))
#define UNREFERENCED_LOCAL_VARIABLE(V) ((void)(V))

// The count includes the terminating null, so a buffer of MAX_PATH characters holds a path of at
// most 259.
#define MAX_PATH 260

#define C_ASSERT(e) DEVICE_STATIC_ASSERT_(c_assert_##__LINE__, e)
// offsetof yields an unsigned size_t; the cast makes the result signed, so differences of offsets
// may go below zero. Packing counts: bfOffBits of BITMAPFILEHEADER, packed to 2, is at 2 + 4 + 2 +
// 2 = 10, where natural alignment would put it at 12.
#define FIELD_OFFSET(type, field) ((LONG)offsetof(type, field))
// sizeof does not evaluate its operand, so the null pointer is never read and no object is needed.
// The result is in bytes: dmDeviceName of DEVMODEW, 32 UTF-16 units, gives 64.
#define RTL_FIELD_SIZE(type, field) (sizeof(((type*)0)->field))
// Goes from a member's address back to its record; the char cast makes the subtraction count
// bytes. A member at offset 10 with address 0x100A gives 0x1000. The address must really point at
// that field inside a type object: a null one gives null only for a field at offset 0.
#define CONTAINING_RECORD(address, type, field) \
    ((type*)((char*)(address) - offsetof(type, field)))

// The compiler's sized integers of the system's compiler.
#ifndef __int8
#define __int8 char
#endif
#ifndef __int16
// A macro rather than a typedef, so that "unsigned __int16" still compiles.
#define __int16 short
#endif
#ifndef __int32
#define __int32 int
#endif
#ifndef __int64
// long would not do here: it has 32 bits on some platforms and 64 on others.
#define __int64 long long
#endif

// Parameter roles of the oldest headers.
#define IN
#define OUT
#define OPTIONAL

// The annotation language: parameters.
#define _In_
#define _In_opt_
#define _In_z_
#define _In_opt_z_
// The argument is dropped before the compiler sees it, so n may name a parameter declared later in
// the list.
#define _In_reads_(n)
#define _In_reads_opt_(n)
#define _In_reads_z_(n)
#define _In_reads_opt_z_(n)
#define _In_reads_bytes_(n)
#define _In_reads_bytes_opt_(n)
#define _In_reads_to_ptr_(p)
#define _In_range_(low, high)
#define _In_count_(n)
#define _In_bytecount_(n)
#define _Inout_
#define _Inout_opt_
#define _Inout_z_
#define _Inout_opt_z_
#define _Inout_updates_(n)
#define _Inout_updates_opt_(n)
#define _Inout_updates_z_(n)
#define _Inout_updates_bytes_(n)
#define _Inout_updates_bytes_opt_(n)
// Both arguments must be given although neither is used: the preprocessor checks their number.
#define _Inout_updates_to_(size, count)
#define _Out_
#define _Out_opt_
#define _Out_writes_(n)
#define _Out_writes_opt_(n)
#define _Out_writes_z_(n)
#define _Out_writes_opt_z_(n)
#define _Out_writes_bytes_(n)
#define _Out_writes_bytes_opt_(n)
#define _Out_writes_to_(size, count)
#define _Out_writes_to_opt_(size, count)
#define _Out_writes_all_(n)
#define _Out_writes_bytes_to_(size, count)
#define _Out_writes_bytes_all_(n)
#define _Out_range_(low, high)
#define _Out_z_cap_(n)
#define _Out_cap_(n)
#define _Out_bytecap_(n)
#define _Outptr_
#define _Outptr_opt_
#define _Outptr_result_maybenull_
#define _Outptr_opt_result_maybenull_
#define _Outptr_result_z_
#define _Outptr_result_buffer_(n)
#define _Outptr_result_bytebuffer_(n)
#define _COM_Outptr_
#define _COM_Outptr_opt_
#define _Reserved_
#define _Pre_
#define _Post_
#define _Pre_z_
#define _Pre_notnull_
#define _Pre_maybenull_
#define _Pre_null_
#define _Pre_valid_
// Nothing tests cond at run time; the function must still check its own input.
#define _Pre_satisfies_(cond)
#define _Post_z_
#define _Post_valid_
#define _Post_invalid_
#define _Post_notnull_
#define _Post_maybenull_
#define _Post_null_
#define _Post_satisfies_(cond)
#define _Post_writable_byte_size_(n)
#define _Frees_ptr_
#define _Frees_ptr_opt_
#define _Deref_out_
#define _Deref_out_opt_
#define _Deref_in_range_(low, high)
#define _Deref_out_range_(low, high)
#define _Notnull_
#define _Maybenull_
#define _Null_
#define _Null_terminated_
#define _NullNull_terminated_
#define _Printf_format_string_
#define _Scanf_format_string_
#define _Format_string_impl_(kind, where)
#define _Readable_bytes_(n)
#define _Writable_bytes_(n)
#define _Readable_elements_(n)
#define _Writable_elements_(n)
#define _Const_
#define _Literal_
#define _Points_to_data_
#define _Strict_type_match_
#define _Struct_size_bytes_(n)
#define _Field_size_(n)
#define _Field_size_opt_(n)
#define _Field_size_part_(size, count)
#define _Field_size_bytes_(n)
#define _Field_size_bytes_opt_(n)
#define _Field_size_bytes_part_(size, count)
#define _Field_z_
#define _Field_range_(low, high)

// Results, functions and conditions.
#define _Ret_
#define _Ret_z_
#define _Ret_maybenull_
#define _Ret_maybenull_z_
#define _Ret_notnull_
#define _Ret_null_
#define _Ret_valid_
#define _Ret_opt_
#define _Ret_range_(low, high)
#define _Ret_writes_(n)
#define _Ret_writes_z_(n)
#define _Ret_writes_bytes_(n)
#define _Ret_writes_maybenull_(n)
#define _Result_nullonfailure_
#define _Result_zeroonfailure_
// The argument is often written "return != 0", which is no C expression and compiles only because
// it vanishes here.
#define _Success_(expr)
#define _Return_type_success_(expr)
#define _Check_return_
#define _Must_inspect_result_
#define _Use_decl_annotations_
#define _Function_class_(name)
#define _Raises_SEH_exception_
#define _Maybe_raises_SEH_exception_
#define _Analysis_noreturn_
// Expands to nothing, so a call or assignment inside expr would never run.
#define _Analysis_assume_(expr)
#define _Analysis_mode_(mode)
// Annotations nested in the second argument vanish with it. Commas within inner parentheses do not
// split arguments: _When_(n > 0, _Out_writes_to_(n, m)) passes two.
#define _When_(cond, annotations)
#define _At_(target, annotations)
#define _At_buffer_(target, iter, bound, annotations)
#define _On_failure_(annotations)
#define _Always_(annotations)
#define _Group_(annotations)
#define _Benign_race_begin_
#define _Benign_race_end_
#define _No_competing_thread_
#define _Interlocked_
#define _Interlocked_operand_
#define _Guarded_by_(lock)
// Documents locking only; the function's body has to take the lock itself.
#define _Acquires_lock_(lock)
#define _Releases_lock_(lock)
#define _Requires_lock_held_(lock)
#define _Requires_lock_not_held_(lock)
#define _Acquires_exclusive_lock_(lock)
#define _Releases_exclusive_lock_(lock)
#define _Acquires_shared_lock_(lock)
#define _Releases_shared_lock_(lock)
#define _Requires_no_locks_held_
#define _Create_lock_level_(level)
#define _Has_lock_kind_(kind)
#define _Has_lock_level_(level)
#define _Lock_level_order_(a, b)
#define _Post_same_lock_(a, b)
#define _Pre_defensive_
#define _Post_defensive_
#define _Kernel_entry_
// The level's name need not be defined anywhere, since it is discarded unexpanded.
#define _IRQL_requires_(level)
#define _IRQL_requires_max_(level)

// The older annotation names (__in, __out, ...) are left out: the C++ standard library uses
// those very names for its own parameters.

#endif  // DEVICE_WIN32_BASICS_H_
