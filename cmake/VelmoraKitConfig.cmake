include(CMakeFindDependencyMacro)
find_dependency(Qt6 6.4 COMPONENTS Widgets Network)

include(${CMAKE_CURRENT_LIST_DIR}/VelmoraKitTargets.cmake)

# Qt WebEngine is looked for only when a host names the component Web.
if(Web IN_LIST VelmoraKit_FIND_COMPONENTS AND EXISTS ${CMAKE_CURRENT_LIST_DIR}/VelmoraKitWebTargets.cmake)
    find_package(Qt6WebEngineWidgets 6.4 QUIET HINTS ${Qt6_DIR}/..)
    if(Qt6WebEngineWidgets_FOUND)
        include(${CMAKE_CURRENT_LIST_DIR}/VelmoraKitWebTargets.cmake)
        set(VelmoraKit_Web_FOUND TRUE)
    endif()
endif()

foreach(_vmk_component IN LISTS VelmoraKit_FIND_COMPONENTS)
    if(VelmoraKit_FIND_REQUIRED_${_vmk_component} AND NOT VelmoraKit_${_vmk_component}_FOUND)
        set(VelmoraKit_FOUND FALSE)
        string(CONCAT VelmoraKit_NOT_FOUND_MESSAGE "The component ${_vmk_component} is not available. "
            "The only one is Web, which needs Qt WebEngine and a VelmoraKit built with VMK_BUILD_WEB.")
    endif()
endforeach()
