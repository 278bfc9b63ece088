# The front end on the second worked design: step-up, Rds(on) 0.008, 10.8..14.4 V to 19 V 6.8 A.
execute_process(COMMAND ${CALC} --set gap=0,6 --set ae=80 --set an=50 --set le=50 --set ve=4 --set mu=1800
                        --set material=PC40 --json
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "quandel-calc failed (${status}): ${err}")
endif()
foreach(expected "\"turns\": \"4\"" "\"l\": \"3.166\"" "\"gap_required\": \"0.588\"" "\"fill\": \"0.200 (расчет)\""
        "\"icap_rms\": \"6.976\"" "\"usat\": \"0.099\"" "\"bpk\": \"0.198\"")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing ${expected} in:\n${out}")
  endif()
endforeach()
# An unknown field is a usage error.
execute_process(COMMAND ${CALC} --set nosuch=1 RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(NOT status EQUAL 2)
  message(FATAL_ERROR "unknown field gave status ${status}, expected 2")
endif()
# Start-up in a folder holding only the shipped catalogue selects the default core and calculates it.
set(dir ${CMAKE_CURRENT_BINARY_DIR}/cli_smoke_workdir)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
file(COPY ${SOURCE_DIR}/res/BaseCores.txt DESTINATION ${dir})
execute_process(COMMAND ${CALC} --workdir ${dir} --json RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(FIND "${out}" "\"core_name\": \"EI 28.0/17.0/10.7/7.2 PC40\"" at)
if(NOT status EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR "start-up in the shipped catalogue failed (${status}): ${err}\n${out}")
endif()
