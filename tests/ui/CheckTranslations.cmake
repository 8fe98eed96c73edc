# Checks that the committed translation files are complete and current:
# lupdate run over the sources on a copy of each gives the file back
# unchanged (no text is new, none has gone), and no text is left
# untranslated. Run by CTest: cmake -DLUPDATE=... -DSOURCE_DIR=... -DWORK_DIR=... -P CheckTranslations.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(failed "")
foreach(language zh_TW en)
  set(committed ${SOURCE_DIR}/ui/translations/tamsoril_${language}.ts)
  set(copy ${WORK_DIR}/tamsoril_${language}.ts)
  file(COPY_FILE ${committed} ${copy})
  execute_process(
    COMMAND ${LUPDATE} -silent -locations none -no-obsolete -source-language zh_CN -target-language ${language}
            -I . ui -ts ${copy}
    WORKING_DIRECTORY ${SOURCE_DIR}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed on ${language}")
  endif()
  file(READ ${committed} before)
  file(READ ${copy} after)
  if(NOT before STREQUAL after)
    string(APPEND failed "\n  ${language}: the sources' texts differ from the file (run scripts/update-translations)")
  endif()
  string(REGEX MATCHALL "<source>[^<]*</source>[^<]*<translation type=\"unfinished\"" untranslated "${after}")
  foreach(entry IN LISTS untranslated)
    string(REGEX REPLACE "</?source>|[\n ]*<translation.*" "" text "${entry}")
    string(APPEND failed "\n  ${language}: untranslated: ${text}")
  endforeach()
endforeach()
if(failed)
  message(FATAL_ERROR "The translations are not complete:${failed}")
endif()
message(STATUS "Every text has its zh_TW and en translation.")
