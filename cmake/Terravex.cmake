# Helpers shared by every folder: one shared library per deliverable, one
# test program per tests/ folder.
include(GenerateExportHeader)

# Re-runs a target's moc step when its globbed source list changes. Ninja
# knows that step's inputs only from its last run, so a new file with
# Q_OBJECT would be skipped: drop the step's stamp when the list differs.
function(gv_autogen_follows_sources target sources)
  string(REPLACE ";" "\n" listing "${sources}")
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  set(old "")
  if(EXISTS ${list_file})
    file(READ ${list_file} old)
  endif()
  if(NOT old STREQUAL listing)
    file(WRITE ${list_file} "${listing}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
endfunction()

# gv_add_library(<Name> [SUBDIRS dirs...] [PUBLIC libs...] [PRIVATE libs...])
# Sources are the .cpp/.h files of the calling folder, or of the named
# sub-folders when a library spans several. The export header is
# <lowercase name>_export.h with the macro <UPPERCASE NAME>_EXPORT.
function(gv_add_library name)
  cmake_parse_arguments(A "" "" "SUBDIRS;PUBLIC;PRIVATE" ${ARGN})
  set(dirs ${CMAKE_CURRENT_SOURCE_DIR})
  if(A_SUBDIRS)
    list(TRANSFORM A_SUBDIRS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE dirs)
  endif()
  set(sources)
  foreach(d ${dirs})
    file(GLOB found CONFIGURE_DEPENDS ${d}/*.cpp ${d}/*.h ${d}/*.qrc ${d}/*.ui)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_library(${name} SHARED ${sources})
  gv_autogen_follows_sources(${name} "${sources}")
  string(TOLOWER ${name} lower)
  generate_export_header(${name} BASE_NAME ${lower}
                         EXPORT_FILE_NAME ${CMAKE_CURRENT_BINARY_DIR}/${lower}_export.h)
  target_include_directories(${name} PUBLIC ${dirs} ${CMAKE_CURRENT_BINARY_DIR})
  target_link_libraries(${name} PUBLIC Qt6::Core ${A_PUBLIC} PRIVATE ${A_PRIVATE})
  target_precompile_headers(${name} PRIVATE
    <QtCore/QList> <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant>
    <QtCore/QDataStream> <QtCore/QPointF> <QtCore/QMap> <QtCore/QByteArray>)
endfunction()

# gv_add_test(<name> [LIBS libs...])
# One QtTest program from every tst_*.cpp of the calling folder; each test
# class registers itself with GV_TEST_CLASS and the shared main runs them
# all with the data and scratch roots in a temporary folder.
function(gv_add_test name)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  gv_autogen_follows_sources(${name} "${sources}")
  target_link_libraries(${name} PRIVATE GvTestMain Qt6::Test ${A_LIBS})
  target_compile_definitions(${name} PRIVATE
    GV_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  target_precompile_headers(${name} PRIVATE
    <QtTest/QtTest> <QtCore/QList> <QtCore/QString> <QtCore/QVariant> <QtCore/QDataStream>)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;OPENBLAS_NUM_THREADS=1;LC_ALL=C.UTF-8;QTEST_DISABLE_STACK_DUMP=1"
    TIMEOUT 600)
endfunction()
