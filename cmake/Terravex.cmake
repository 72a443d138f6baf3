# Helpers shared by every folder: one shared library per deliverable, one
# test program per tests/ folder.
include(GenerateExportHeader)

# gv_add_library(<Name> [PUBLIC libs...] [PRIVATE libs...])
# Sources are the .cpp/.h files of the calling folder. The export header is
# <lowercase name>_export.h with the macro <UPPERCASE NAME>_EXPORT.
function(gv_add_library name)
  cmake_parse_arguments(A "" "" "PUBLIC;PRIVATE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc ${CMAKE_CURRENT_SOURCE_DIR}/*.ui)
  if(NOT sources)
    return()
  endif()
  add_library(${name} SHARED ${sources})
  string(TOLOWER ${name} lower)
  generate_export_header(${name} BASE_NAME ${lower}
                         EXPORT_FILE_NAME ${CMAKE_CURRENT_BINARY_DIR}/${lower}_export.h)
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR})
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
  target_link_libraries(${name} PRIVATE GvTestMain Qt6::Test ${A_LIBS})
  target_compile_definitions(${name} PRIVATE
    GV_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  target_precompile_headers(${name} PRIVATE
    <QtTest/QtTest> <QtCore/QList> <QtCore/QString> <QtCore/QVariant> <QtCore/QDataStream>)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;OPENBLAS_NUM_THREADS=1;LC_ALL=C.UTF-8"
    TIMEOUT 600)
endfunction()
