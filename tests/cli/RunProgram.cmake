# Runs tamsoril-cli as a program (under the emulator in a cross build) on a
# fresh sample save: info, check, set, then info and check of what set wrote.
# -DCLI=, -DMAKE_SAVE=, -DEMULATOR= (may be empty) and -DFOLDER= are given.
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")

function(run expected_status)
  execute_process(COMMAND ${EMULATOR} ${ARGN} WORKING_DIRECTORY "${FOLDER}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # Every command of tamsoril-cli prints something, whatever its status: one
  # that printed nothing at all did not get to run.
  if("${ARGV1}" STREQUAL "${CLI}" AND out STREQUAL "" AND err STREQUAL "")
    message(FATAL_ERROR "${ARGN}: exit status ${status} and no output at all: the program did not "
                        "get to run (under Wine, a program whose Wine server ends while it starts "
                        "ends so)")
  endif()
  if(NOT status STREQUAL expected_status)
    message(FATAL_ERROR "${ARGN}: exit status ${status}, not ${expected_status}\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

function(expect_in text)
  string(FIND "${out}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected ${text} in:\n${out}")
  endif()
endfunction()

run(0 "${MAKE_SAVE}")
run(0 "${CLI}" info --json slot.sav --gamedata GameData)
expect_in("\"money\": 12345")
expect_in("\"name\": \"试验场\"")
run(0 "${CLI}" check slot.sav)
run(0 "${CLI}" set slot.sav money=4321 member.2.HP=777)
file(GLOB backups "${FOLDER}/*.bak")
list(LENGTH backups count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "set made ${count} backups, not one")
endif()
run(0 "${CLI}" info --json slot.sav)
expect_in("\"money\": 4321")
expect_in("\"HP\": 777")
run(0 "${CLI}" check slot.sav)
# A refused value writes nothing and says why.
run(4 "${CLI}" set slot.sav money=x)
run(0 "${CLI}" info --json slot.sav)
expect_in("\"money\": 4321")
