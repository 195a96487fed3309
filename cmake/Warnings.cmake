# Warning set for our own targets; third-party headers arrive as -isystem and stay quiet.
function(bb_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local> -Wnon-virtual-dtor -Woverloaded-virtual
    -Wno-missing-field-initializers
    # g++ 12 reports false overlaps and bounds inside libstdc++'s own string code when optimising
    # (the sanitizer build checks real ones).
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict -Wno-stringop-overflow -Wno-array-bounds>)
endfunction()
