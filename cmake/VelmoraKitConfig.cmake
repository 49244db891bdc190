include(CMakeFindDependencyMacro)
find_dependency(Qt6 6.4 COMPONENTS Widgets Network)

include(${CMAKE_CURRENT_LIST_DIR}/VelmoraKitTargets.cmake)
