# Runs the save interoperability check; see tests/cmake/save_interop.cmake.
if(NOT MCS OR NOT MONO)
  message(FATAL_ERROR "mcs and mono are needed (Debian packages mono-mcs, mono-runtime; run tools/install-deps.sh)")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(exe ${WORK}/Assembly-CSharp.exe)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " cmd "${ARGN}")
    message(FATAL_ERROR "failed (${rc}): ${cmd}\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run(${MCS} -nologo -out:${exe} ${SOURCE})

foreach(kind default busy)
  # The record as the runtime sees it.
  run(${MONO} ${exe} json ${kind})
  set(expected "${out}")

  # Runtime -> us: our reader must see every field the runtime wrote.
  run(${MONO} ${exe} write ${kind} ${WORK}/runtime_${kind}.save)
  run(${RIMRIDER} save dump ${WORK}/runtime_${kind}.save)
  if(NOT out STREQUAL expected)
    message(FATAL_ERROR "${kind}: our reader disagrees with the runtime\n runtime: ${expected}\n ours:    ${out}")
  endif()
  message(STATUS "${kind}: runtime file read field for field")

  # Us -> runtime: the runtime must read back every field we wrote.
  file(WRITE ${WORK}/${kind}.json "${expected}")
  run(${RIMRIDER} save write ${WORK}/${kind}.json ${WORK}/ours_${kind}.save)
  run(${MONO} ${exe} dump ${WORK}/ours_${kind}.save)
  if(NOT out STREQUAL expected)
    message(FATAL_ERROR "${kind}: the runtime reads our file differently\n expected: ${expected}\n runtime:  ${out}")
  endif()
  message(STATUS "${kind}: our file read by the runtime field for field")
endforeach()

# A freshly built record has no modification history, so our bytes are the runtime's bytes.
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/runtime_default.save ${WORK}/ours_default.save
                RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "default record: our bytes differ from the runtime's")
endif()
message(STATUS "default: byte-identical to the runtime's file")
