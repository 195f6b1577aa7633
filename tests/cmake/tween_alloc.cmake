# Running tweens must not allocate: a program of its own (it replaces the global operator new).
add_executable(tween_alloc_check ${CMAKE_SOURCE_DIR}/tests/alloc/tween_alloc_check.cc
                                 ${CMAKE_SOURCE_DIR}/tests/alloc/CountingNew.cc)
target_compile_options(tween_alloc_check PRIVATE ${RR_WARNINGS})
target_include_directories(tween_alloc_check PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(tween_alloc_check PRIVATE rimrider_game)
add_test(NAME tweens.no_allocation_while_running COMMAND tween_alloc_check)
