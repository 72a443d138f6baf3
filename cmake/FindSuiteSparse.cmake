# Finds the SuiteSparse sparse direct solvers (CHOLMOD, UMFPACK, KLU) as the
# imported target SuiteSparse::SuiteSparse. Debian 12 ships SuiteSparse 5
# without pkg-config or CMake package files, so headers and libraries are
# looked up directly.
if(TARGET SuiteSparse::SuiteSparse)
  set(SuiteSparse_FOUND TRUE)
  return()
endif()

find_path(SuiteSparse_INCLUDE_DIR cholmod.h PATH_SUFFIXES suitesparse)
find_library(SuiteSparse_CHOLMOD_LIBRARY cholmod)
find_library(SuiteSparse_UMFPACK_LIBRARY umfpack)
find_library(SuiteSparse_KLU_LIBRARY klu)
find_library(SuiteSparse_CONFIG_LIBRARY suitesparseconfig)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(SuiteSparse REQUIRED_VARS
  SuiteSparse_INCLUDE_DIR SuiteSparse_CHOLMOD_LIBRARY
  SuiteSparse_UMFPACK_LIBRARY SuiteSparse_KLU_LIBRARY SuiteSparse_CONFIG_LIBRARY)

if(SuiteSparse_FOUND)
  add_library(SuiteSparse::SuiteSparse INTERFACE IMPORTED GLOBAL)
  target_include_directories(SuiteSparse::SuiteSparse INTERFACE ${SuiteSparse_INCLUDE_DIR})
  target_link_libraries(SuiteSparse::SuiteSparse INTERFACE
    ${SuiteSparse_CHOLMOD_LIBRARY} ${SuiteSparse_UMFPACK_LIBRARY} ${SuiteSparse_KLU_LIBRARY}
    ${SuiteSparse_CONFIG_LIBRARY})
endif()
mark_as_advanced(SuiteSparse_INCLUDE_DIR SuiteSparse_CHOLMOD_LIBRARY
                 SuiteSparse_UMFPACK_LIBRARY SuiteSparse_KLU_LIBRARY SuiteSparse_CONFIG_LIBRARY)
