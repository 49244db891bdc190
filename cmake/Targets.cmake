# Lists the C++ files below the given folders: a file belongs to a target by where it lies.
function(vmk_glob_sources result)
    set(patterns)
    foreach(folder IN LISTS ARGN)
        list(APPEND patterns ${folder}/*.cpp ${folder}/*.h)
    endforeach()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Settings of every target of this project. None of them reaches a host.
function(vmk_configure_target target)
    target_compile_definitions(${target} PRIVATE QT_DISABLE_DEPRECATED_BEFORE=0x060400 QT_NO_KEYWORDS)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
    target_precompile_headers(${target} PRIVATE
        <QApplication> <QPainter> <QPainterPath> <QPointer> <QWidget> <functional> <memory> <optional> ${ARGN})
endfunction()

# Makes the shared library VelmoraKit::<name> of the given folders of src/VelmoraKit, and installs it with
# its headers. A header whose name ends in _p.h is internal and is not installed.
function(vmk_add_library target name)
    list(TRANSFORM ARGN PREPEND ${PROJECT_SOURCE_DIR}/src/VelmoraKit/ OUTPUT_VARIABLE folders)
    vmk_glob_sources(sources ${folders})
    set(headers ${sources})
    list(FILTER headers EXCLUDE REGEX "(\\.cpp|_p\\.h)$")

    add_library(${target} SHARED ${sources})
    add_library(VelmoraKit::${name} ALIAS ${target})
    vmk_configure_target(${target})
    target_sources(${target} PUBLIC FILE_SET HEADERS BASE_DIRS ${PROJECT_SOURCE_DIR}/src FILES ${headers})
    target_compile_features(${target} PUBLIC cxx_std_20)
    set_target_properties(${target} PROPERTIES
        EXPORT_NAME ${name}
        VERSION ${PROJECT_VERSION}
        SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}
        CXX_VISIBILITY_PRESET hidden
        INSTALL_RPATH $ORIGIN)

    install(TARGETS ${target} EXPORT ${target}Targets FILE_SET HEADERS)
    install(EXPORT ${target}Targets NAMESPACE VelmoraKit:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/VelmoraKit)
endfunction()
