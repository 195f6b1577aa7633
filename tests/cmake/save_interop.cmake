# Save files against the .NET runtime's own serializer (Mono): a C# program of ours writes the
# default and a busy record with BinaryFormatter and our reader must see them field for field;
# our writer's files must read back in the runtime field for field (and the default record
# byte for byte). Needs mono-mcs and mono-runtime (tools/install-deps.sh installs them).
find_program(RR_MCS mcs)
find_program(RR_MONO mono)
add_test(NAME interop.save_runtime
  COMMAND ${CMAKE_COMMAND}
    -DMCS=${RR_MCS} -DMONO=${RR_MONO}
    -DRIMRIDER=$<TARGET_FILE:rimrider>
    -DSOURCE=${CMAKE_SOURCE_DIR}/tests/interop/SaveInterop.cs
    -DWORK=${CMAKE_BINARY_DIR}/interop
    -P ${CMAKE_SOURCE_DIR}/tests/interop/run_interop.cmake)
