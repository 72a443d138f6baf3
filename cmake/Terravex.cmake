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

# One precompiled header for every library and test program: a per-target
# header cost a compile and some 250 MB each. It holds Qt headers only and is
# built with Qt Core's definitions alone; a macro that a target adds (export
# macros, other Qt modules, test paths) does not appear in those headers, so
# GCC accepts the header for every target (-Winvalid-pch says otherwise).
# QtTest stays out: its headers test the per-target QT_TESTCASE_* paths.
function(gv_use_shared_pch target)
  if(NOT TARGET GvSharedPch)
    set(stub ${CMAKE_BINARY_DIR}/gv_shared_pch.cpp)
    if(NOT EXISTS ${stub})
      file(WRITE ${stub} "// Carrier of the shared precompiled header.\n")
    endif()
    add_library(GvSharedPch OBJECT ${stub})
    set_target_properties(GvSharedPch PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_link_libraries(GvSharedPch PRIVATE Qt6::Core)
    target_include_directories(GvSharedPch PRIVATE
      $<TARGET_PROPERTY:Qt6::Gui,INTERFACE_INCLUDE_DIRECTORIES>
      $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
    target_precompile_headers(GvSharedPch PRIVATE
      <QtCore/QtCore>
      <QtGui/QColor> <QtGui/QPen> <QtGui/QPainter> <QtGui/QPainterPath>
      <QtWidgets/QWidget> <QtWidgets/QDialog> <QtWidgets/QGraphicsItem>)
  endif()
  target_precompile_headers(${target} REUSE_FROM GvSharedPch)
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
  gv_use_shared_pch(${name})
endfunction()

# gv_add_test(<name> [KERNEL] [DIRS dirs...] [LIBS libs...])
# One QtTest program from every tst_*.cpp of the calling folder and of the
# named further test folders (a library whose sources span several folders
# keeps one test program); each test class registers itself with
# GV_TEST_CLASS and the shared main runs them all with the data and scratch
# roots in a temporary folder. A KERNEL test gets the main without widgets
# and is held to the kernel rule below.
function(gv_add_test name)
  cmake_parse_arguments(A "KERNEL" "" "DIRS;LIBS" ${ARGN})
  set(dirs ${CMAKE_CURRENT_SOURCE_DIR})
  if(A_DIRS)
    list(TRANSFORM A_DIRS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE more)
    list(APPEND dirs ${more})
  endif()
  set(sources)
  foreach(d ${dirs})
    file(GLOB found CONFIGURE_DEPENDS ${d}/*.cpp ${d}/*.h)
    if(NOT found)
      # A test folder that builds nothing would pass unseen.
      message(FATAL_ERROR "${d}: test ${name} has no sources")
    endif()
    list(APPEND sources ${found})
  endforeach()
  add_executable(${name} ${sources})
  if(A_DIRS)
    # The fixtures of the calling folder serve the further folders too.
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  gv_autogen_follows_sources(${name} "${sources}")
  if(A_KERNEL)
    target_link_libraries(${name} PRIVATE GvTestMainKernel Qt6::Test ${A_LIBS})
    gv_kernel_library(${name})
  else()
    target_link_libraries(${name} PRIVATE GvTestMain Qt6::Test ${A_LIBS})
  endif()
  target_compile_definitions(${name} PRIVATE
    GV_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  gv_use_shared_pch(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;OPENBLAS_NUM_THREADS=1;LC_ALL=C.UTF-8;QTEST_DISABLE_STACK_DUMP=1"
    TIMEOUT ${GV_TEST_TIMEOUT})
endfunction()

# gv_kernel_library(<target>...)
# Marks kernel targets (computing libraries, their tests, command-line
# programs): none may link Qt6::Widgets, directly or through anything it
# links. The link graph is checked once the whole tree is configured, and
# the test kernel_links_no_widgets checks the built files.
function(gv_kernel_library)
  set_property(GLOBAL APPEND PROPERTY GV_KERNEL_TARGETS ${ARGN})
  get_property(armed GLOBAL PROPERTY GV_KERNEL_CHECK_ARMED)
  if(NOT armed)
    set_property(GLOBAL PROPERTY GV_KERNEL_CHECK_ARMED TRUE)
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _gv_check_kernels)
  endif()
endfunction()

# What a target links and hands on to its users, as names: LINK_ONLY
# wrappers unwrapped, other generator expressions and directory markers
# left out.
function(_gv_link_items target out)
  set(items)
  get_target_property(type ${target} TYPE)
  set(props INTERFACE_LINK_LIBRARIES)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    list(APPEND props LINK_LIBRARIES)
  endif()
  foreach(prop ${props})
    get_target_property(values ${target} ${prop})
    if(values)
      list(APPEND items ${values})
    endif()
  endforeach()
  list(TRANSFORM items REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1")
  set(${out} ${items} PARENT_SCOPE)
endfunction()

function(_gv_check_kernels)
  get_property(kernels GLOBAL PROPERTY GV_KERNEL_TARGETS)
  list(REMOVE_DUPLICATES kernels)
  set(files)
  foreach(kernel ${kernels})
    if(NOT TARGET ${kernel})
      message(FATAL_ERROR "gv_kernel_library: no target ${kernel}")
    endif()
    # Breadth-first through the link graph, keeping the path for the message.
    set(queue ${kernel})
    set(seen ${kernel})
    string(MAKE_C_IDENTIFIER "via_${kernel}" key)
    set(${key} ${kernel})
    while(queue)
      list(POP_FRONT queue t)
      string(MAKE_C_IDENTIFIER "via_${t}" key)
      set(path "${${key}}")
      _gv_link_items(${t} items)
      foreach(item ${items})
        if(item MATCHES "Qt6?::Widgets|Qt6Widgets")
          message(FATAL_ERROR "Kernel target ${kernel} links Qt Widgets: "
                  "${path} -> ${item}. Keep widget code in a GUI library.")
        endif()
        if(TARGET "${item}" AND NOT item IN_LIST seen)
          list(APPEND seen ${item})
          list(APPEND queue ${item})
          string(MAKE_C_IDENTIFIER "via_${item}" key)
          set(${key} "${path} -> ${item}")
        endif()
      endforeach()
    endwhile()
    get_target_property(type ${kernel} TYPE)
    if(type MATCHES "^(SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      list(APPEND files "$<TARGET_FILE:${kernel}>")
    endif()
  endforeach()
  # The same rule on the built files, whatever put a library on their
  # link line.
  list(JOIN files "|" joined)
  add_test(NAME kernel_links_no_widgets
           COMMAND ${CMAKE_COMMAND} "-DFILES=${joined}"
                   -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/gv_check_no_widgets.cmake)
  set_tests_properties(kernel_links_no_widgets PROPERTIES TIMEOUT ${GV_TEST_TIMEOUT})
endfunction()
